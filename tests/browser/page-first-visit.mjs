// The page's folder and the page's starts, against a copy of the web build's site/
// served by tepora-scores on 127.0.0.1:
// - the folder holds the page's files and nothing else, each compressed copy is
//   its file, and none of the build folder's own files answers through the server;
// - a first visit shows its progress in bytes of the total, and neither it nor the
//   service worker fetches the demo's pictures (only ?demo does);
// - after it, a server that accepts and never answers (stopped with SIGSTOP) does
//   not keep a new tab from starting: the service worker answers from its copies;
//   with ?demo too, where the demo's pictures were never kept: the game starts and
//   the promotion stays hidden; with the server back, ?demo shows the promotion's
//   picture and the service worker keeps it;
// - a new build on the server reaches the player on the next start.
//   node page-first-visit.mjs SCORES_BIN SITE_DIR SOURCE_DIR
// Exit 0 on success, 1 on a failed check, 77 when Chromium is missing (after the
// folder's checks, which need none).
import { spawnSync } from 'node:child_process';
import { cpSync, mkdtempSync, readdirSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, relative } from 'node:path';
import process from 'node:process';
import { brotliDecompressSync, gunzipSync } from 'node:zlib';
import { Browser, check, checks, closeAll, findChromium, runTest, sleep, startScores } from './chromium.mjs';

const [scoresBin, siteDir, sourceDir] = process.argv.slice(2);
const buildDir = dirname(siteDir);
const COMPRESSED = /\.(br|gz)$/;

function filesUnder(dir) {
  return readdirSync(dir, { recursive: true }).map((f) => relative(dir, join(dir, f)))
    .filter((f) => statSync(join(dir, f)).isFile()).sort();
}

// The page's own files: the folder page/ of the sources, the module, the pack, the icons.
function pageFiles() {
  const page = readdirSync(join(sourceDir, 'page')).filter((f) => statSync(join(sourceDir, 'page', f)).isFile());
  return [...page, 'tepora-page.wasm', 'assets/tepora.pack', 'assets/tepora-demo.pack', 'icons/icon-32.png', 'icons/icon-256.png', 'icons/icon-512.png'].sort();
}

async function checkTheFolder(site, url) {
  const present = filesUnder(site);
  const plain = present.filter((f) => !COMPRESSED.test(f));
  check(JSON.stringify(plain) === JSON.stringify(pageFiles()), 'the folder holds the page\'s files, each once',
    `has ${plain.join(' ')}`);
  const strays = present.filter((f) => COMPRESSED.test(f) && !plain.includes(f.replace(COMPRESSED, '')));
  check(strays.length === 0, 'every compressed copy stands beside its file', strays.join(' '));
  const wrong = present.filter((f) => COMPRESSED.test(f)).filter((f) => {
    const packed = readFileSync(join(site, f));
    const bytes = f.endsWith('.br') ? brotliDecompressSync(packed) : gunzipSync(packed);
    return !bytes.equals(readFileSync(join(site, f.replace(COMPRESSED, ''))));
  });
  check(wrong.length === 0, 'each compressed copy holds its file\'s bytes', wrong.join(' '));
  for (const big of ['tepora-page.wasm', 'loader.js']) {
    check(present.includes(`${big}.br`) && present.includes(`${big}.gz`), `${big} has its .br and .gz`);
  }

  for (const f of plain) {
    const reply = await fetch(new URL(f, url));
    const body = Buffer.from(await reply.arrayBuffer());
    if (reply.status !== 200 || !body.equals(readFileSync(join(site, f)))) check(false, `${f} is served`, `${reply.status}`);
  }
  // The web build's own files, beside the page's folder: asked for plainly, and from
  // one folder up (the server answers 400 to dot segments, which is not a 200 either).
  // (A name the page has too, as an old build's copies have, is the page's file there.)
  const buildFiles = readdirSync(buildDir).filter((f) => statSync(join(buildDir, f)).isFile() && !plain.includes(f));
  const answered = [];
  for (const f of buildFiles) {
    for (const path of [f, `../${f}`, `%2e%2e/${f}`, `assets/../../${f}`]) {
      const reply = await fetch(`${url}${path}`);
      await reply.arrayBuffer();
      if (reply.status === 200) answered.push(`${path} (${reply.status})`);
    }
  }
  check(buildFiles.includes('CMakeCache.txt') && answered.length === 0,
    `none of the build folder's ${buildFiles.length} files answers`, answered.join(' '));
}

const firstFrame = 'window.tepora && window.tepora.frames > 0';
const DEMO_PACK = 'assets/tepora-demo.pack';
// Whether the service worker's cache holds the demo's pictures.
const demoPackKept = `(async () => {
  const names = await caches.keys();
  const kept = names.length === 1 ? await (await caches.open(names[0])).keys() : [];
  return kept.some((r) => r.url.endsWith('/${DEMO_PACK}'));
})()`;
const promotion = (what) => `window.tepora.tree().find(o => o.path === "homePanel/promoteDialog/appImageContainer${what}")`;
// Resolves once the service worker runs and its cache holds every file it names.
const offlineReady = `(async () => {
  const r = await navigator.serviceWorker.ready;
  const names = await caches.keys();
  if (!r.active || names.length !== 1) return false;
  const kept = await (await caches.open(names[0])).keys();
  return kept.length > 10 && names[0];
})()`;

// The first visit at a throttled network: the status line counts bytes of the total.
async function firstVisit(browser, url) {
  const tab = await browser.open('about:blank', 390, 844, true);
  await tab.send('Network.enable');
  const asked = [];
  browser.listeners.push((m) => {
    if (m.sessionId === tab.sessionId && m.method === 'Network.requestWillBeSent') asked.push(m.params.request.url);
  });
  // 4 Mbit/s and 100 ms: slow enough to see the counting, short enough for a test.
  await tab.send('Network.emulateNetworkConditions', { offline: false, latency: 100,
    downloadThroughput: 4e6 / 8, uploadThroughput: 4e6 / 8 });
  await tab.send('Page.navigate', { url });
  const seen = new Set();
  const end = Date.now() + 60000;
  while (!(await tab.eval(firstFrame).catch(() => false)) && Date.now() < end) {
    const text = await tab.eval("document.getElementById('status').textContent").catch(() => '');
    if (text) seen.add(text);
    await sleep(100);
  }
  const counts = [...seen].map((t) => /([\d,]+) of ([\d,]+) KB/.exec(t)).filter(Boolean)
    .map((m) => [Number(m[1].replace(/,/g, '')), Number(m[2].replace(/,/g, ''))]);
  const totals = new Set(counts.map(([, total]) => total));
  const rising = counts.every(([got], i) => i === 0 || got >= counts[i - 1][0]);
  check(counts.length >= 3 && totals.size === 1 && rising && counts[0][0] < counts[0][1],
    'the first visit shows its bytes of the total as they come', [...seen].join(' | '));
  check(await tab.eval(firstFrame), 'the first visit starts the game');
  await tab.send('Network.emulateNetworkConditions', { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
  const build = await tab.waitFor(offlineReady, 20000, 'the service worker to keep the page\'s files');
  check(!asked.some((u) => u.endsWith(DEMO_PACK)) && !(await tab.eval(demoPackKept)),
    'a player\'s first visit fetches no demo pictures, nor does the service worker keep them', asked.join(' '));
  return build;
}

// With ?demo and the server stalled, before the demo's pictures were ever fetched: the game
// starts (the service worker gives up on them) and the promotion finds no picture. With the
// server back: the promotion shows its picture, and the service worker keeps the pack.
async function checkDemoPictures(browser, scores) {
  scores.child.kill('SIGSTOP');
  const stalled = await browser.open(`${scores.url}?seed=5&demo`, 390, 844, true);
  const started = await stalled.waitFor(firstFrame, 20000, 'the first frame of ?demo with a stalled server').catch((e) => e);
  const told = started === true && await stalled.waitFor(
    'window.tepora.logs.some((l) => l.includes("no built-in picture pad/"))', 10000, 'the promotion to miss its picture').catch(() => false);
  check(told && !(await stalled.eval(`${promotion('')}.active`)) && stalled.errors.length === 0,
    'a stalled server, ?demo without its pictures: the game starts, the promotion stays hidden',
    `${started.message ?? ''} ${stalled.errors.join(' | ')}`);
  scores.child.kill('SIGCONT');
  await browser.send('Target.closeTarget', { targetId: stalled.targetId });
  const demo = await browser.open(`${scores.url}?seed=5&demo`, 390, 844, true);
  await demo.waitFor(firstFrame, 15000, 'the first frame of ?demo');
  const shown = await demo.waitFor(`${promotion('')}?.active && ${promotion('/appImage')}.image.sprite`, 10000, 'the promotion').catch(() => null);
  check(typeof shown === 'string' && shown.startsWith('pad/'), '?demo: the promotion shows its picture', String(shown));
  check(await demo.waitFor(demoPackKept, 10000, 'the demo pictures to be kept').catch(() => false),
    '?demo: the service worker keeps the demo\'s pictures once fetched');
  check(demo.errors.length === 0, '?demo: no script errors', demo.errors.join(' | '));
}

async function main() {
  const work = mkdtempSync(join(tmpdir(), 'tepora-first-visit-'));
  const site = join(work, 'site');
  cpSync(siteDir, site, { recursive: true });
  const scores = await startScores(scoresBin, site, work);
  const chromium = findChromium();
  const browser = chromium && new Browser(chromium, join(work, 'profile'));
  try {
    await checkTheFolder(site, scores.url);
    if (!browser) {
      console.log('no chromium on PATH (scripts/bootstrap-web installs it): the starts are skipped');
      return checks.failed ? 1 : 77;
    }
    const firstBuild = await firstVisit(browser, `${scores.url}?seed=5`);

    // The server still accepts connections (the kernel does), but never answers.
    scores.child.kill('SIGSTOP');
    const stalled = await browser.open(`${scores.url}?seed=5`, 390, 844, true);
    const started = await stalled.waitFor(firstFrame, 15000, 'the first frame with a stalled server').catch((e) => e);
    check(started === true, 'a stalled server: a new tab starts from the service worker\'s copies', started.message ?? '');
    check(stalled.errors.length === 0, 'a stalled server: no script errors', stalled.errors.join(' | '));
    scores.child.kill('SIGCONT');
    // The promotion skips a player's very first start; the next ones show it.
    await stalled.eval("localStorage.setItem('tepora.setting.FirstTime', '1')");
    await checkDemoPictures(browser, scores);

    // A new build: another page, staged as the build stages it.
    const index = join(site, 'index.html');
    writeFileSync(index, readFileSync(index, 'utf8').replace('<head>', '<head>\n<meta name="build" content="second">'));
    rmSync(`${index}.br`, { force: true });
    rmSync(`${index}.gz`, { force: true });
    const names = filesUnder(site).filter((f) => !COMPRESSED.test(f) && f !== 'sw.js');
    const staged = spawnSync(join(sourceDir, 'tools', 'finish-site'), ['--on-demand', 'assets/tepora-demo.pack', site, join(sourceDir, 'page', 'sw.js'), ...names], { encoding: 'utf8' });
    check(staged.status === 0, 'the new build is staged', staged.stderr);
    // This start still runs the kept build; meanwhile the browser fetches the new one.
    const during = await browser.open(`${scores.url}?seed=5`, 390, 844, true);
    await during.waitFor(firstFrame, 15000, 'the first frame after the update');
    const secondBuild = await during.waitFor(`(async () => { const n = await caches.keys(); return n.length === 1 && n[0] !== ${JSON.stringify(firstBuild)} && n[0]; })()`,
      60000, 'the new build to be kept').catch(() => null);  // it fetches every file first: slow on a loaded machine
    check(secondBuild !== null, 'the browser keeps the new build in place of the old', `${firstBuild} -> ${secondBuild}`);
    const next = await browser.open(`${scores.url}?seed=5`, 390, 844, true);
    await next.waitFor(firstFrame, 15000, 'the first frame of the new build');
    check(await next.eval('document.querySelector(\'meta[name="build"]\')?.content') === 'second',
      'the next start runs the new build');
    check(next.errors.length === 0 && during.errors.length === 0, 'the new build: no script errors',
      [...during.errors, ...next.errors].join(' | '));
  } finally {
    await closeAll(browser, scores, work);
  }
}

runTest(main);
