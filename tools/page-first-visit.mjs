// Measures the browser page's first visit in headless Chromium: the bytes that
// come over the wire (the server's encoding, headers included), the time from
// navigating to the page's first paint, to the first progress in bytes of the
// total, and to the game's first frame, at full speed and at a slow network
// (400 kbit/s, 400 ms round trip), each in a fresh profile.
//   node tools/page-first-visit.mjs URL
// Chromium is found as the page tests find it (PATH or $CHROMIUM).
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import process from 'node:process';
import { Browser, findChromium, sleep } from '../tests/browser/chromium.mjs';

const [url] = process.argv.slice(2);
const NETWORKS = [
  { name: 'full speed', conditions: null },
  { name: '400 kbit/s, 400 ms', conditions: { offline: false, latency: 400, downloadThroughput: 400e3 / 8, uploadThroughput: 400e3 / 8 } },
];

async function visit(chromium, network) {
  const profile = mkdtempSync(join(tmpdir(), 'tepora-visit-'));
  const browser = new Browser(chromium, profile);
  try {
    const tab = await browser.open('about:blank', 390, 844, true);
    await tab.send('Network.enable');
    await tab.send('Network.setCacheDisabled', { cacheDisabled: true });
    if (network.conditions) await tab.send('Network.emulateNetworkConditions', network.conditions);
    const files = new Map();
    browser.listeners.push((m) => {
      if (m.sessionId !== tab.sessionId) return;
      if (m.method === 'Network.responseReceived') files.set(m.params.requestId, { url: m.params.response.url, encoding: m.params.response.headers['content-encoding'] ?? m.params.response.headers['Content-Encoding'] ?? '' });
      if (m.method === 'Network.loadingFinished' && files.has(m.params.requestId)) files.get(m.params.requestId).bytes = m.params.encodedDataLength;
    });
    const start = Date.now();
    await tab.send('Page.navigate', { url });
    const statuses = new Set();
    let progressShown = null;
    while (!(await tab.eval('!!(window.tepora && window.tepora.frames > 0)').catch(() => false))) {
      if (Date.now() - start > 180000) throw new Error('no first frame in 3 minutes');
      const status = await tab.eval("document.getElementById('status').textContent").catch(() => '');
      if (progressShown === null && / of [\d,]+ KB/.test(status)) progressShown = Date.now() - start;
      statuses.add(status);
      await sleep(100);
    }
    const firstFrame = Date.now() - start;
    // The page's own clock starts at navigation; its first paint is the orange page with "Loading…".
    const paint = await tab.eval("performance.getEntriesByType('paint').find((e) => e.name === 'first-paint')?.startTime ?? null");
    await sleep(500);
    const list = [...files.values()].filter((f) => f.bytes !== undefined);
    const total = list.reduce((a, f) => a + f.bytes, 0);
    const seconds = (ms) => (ms === null ? '-' : `${(ms / 1000).toFixed(2)} s`);
    console.log(`${network.name}: first paint ${seconds(paint)}, progress in bytes shown ${seconds(progressShown)}, ` +
      `first frame ${seconds(firstFrame)} after navigating, ${total.toLocaleString('en')} bytes over the wire in ${list.length} replies`);
    for (const f of list.sort((a, b) => b.bytes - a.bytes)) {
      console.log(`  ${String(f.bytes).padStart(9)}  ${f.encoding || 'identity'}  ${new URL(f.url).pathname}`);
    }
    const shown = [...statuses].filter(Boolean);
    console.log(`  status lines seen: ${shown.length} (${shown.slice(0, 2).join(' | ')} ... ${shown.slice(-1)})`);
  } finally {
    await browser.close();
    rmSync(profile, { recursive: true, force: true, maxRetries: 10, retryDelay: 100 });
  }
}

const chromium = findChromium();
if (!chromium) {
  console.log('no chromium (scripts/bootstrap-web installs it)');
  process.exit(1);
}
for (const network of NETWORKS) await visit(chromium, network);
process.exit(0);
