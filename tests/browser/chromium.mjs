// What the page tests share: Chromium found and driven over the DevTools protocol
// (--remote-debugging-pipe: file descriptors 3 to it and 4 from it, so nothing but
// Node is needed), the leaderboard service serving the page on 127.0.0.1, and
// the tally of checks.
import { spawn, spawnSync } from 'node:child_process';
import { rmSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import process from 'node:process';

// The read and write codes the page's build carries (src/foundation/SettingsTable.cpp).
export const PUBLIC_CODE = '5f3c0a9e7b21d4c86e0f1a2b';
export const PRIVATE_CODE = 'tPq3-Zr8_Lw2Vn6Ks0Hj4Xc9Bd1Fg7Mu5Ye2Ra8Qo3Tw';
export const BOARD = `${PUBLIC_CODE}:${PRIVATE_CODE}`;

export function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    const found = spawnSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).stdout.trim();
    if (found) return found;
  }
  return null;
}

export const checks = { passed: 0, failed: 0 };
export function check(ok, what, detail = '') {
  if (ok) checks.passed += 1;
  else checks.failed += 1;
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}${detail ? `: ${detail}` : ''}`);
}

export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// The leaderboard service with the web root, on a free port of 127.0.0.1; resolves with
// the child process and its address.
export function startScores(scoresBin, webRoot, dataDir) {
  const child = spawn(scoresBin, ['--host', '127.0.0.1', '--port', '0', '--db', join(dataDir, 'scores.db'),
    '--board', BOARD, '--web-root', webRoot], { stdio: ['ignore', 'ignore', 'pipe'] });
  return new Promise((resolve, reject) => {
    let text = '';
    const timer = setTimeout(() => reject(new Error(`tepora-scores did not start: ${text}`)), 10000);
    child.stderr.on('data', (d) => {
      text += d;
      const m = /serving .* at (http:\/\/127\.0\.0\.1:\d+\/)/.exec(text);
      if (m) {
        clearTimeout(timer);
        resolve({ child, url: m[1] });
      }
    });
    child.on('exit', (code) => reject(new Error(`tepora-scores ended (${code}): ${text}`)));
  });
}

// Whether Chromium's sandbox can work here: it needs a user namespace, which root (Chromium
// refuses the sandbox as root), a chroot or a container without them cannot give. The page
// tests then run Chromium without it, as on any CI machine of that kind.
function sandboxUsable() {
  if (process.getuid?.() === 0) return false;
  return spawnSync('unshare', ['--user', 'true']).status === 0;
}

// One Chromium with the DevTools protocol on file descriptors 3 (to it) and 4 (from it).
export class Browser {
  constructor(executable, profile) {
    const flags = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--no-default-browser-check',
      '--disable-background-networking', '--disable-component-update', '--disable-sync', '--mute-audio',
      '--autoplay-policy=no-user-gesture-required', `--user-data-dir=${profile}`, '--remote-debugging-pipe'];
    if (!sandboxUsable()) flags.push('--no-sandbox');
    this.child = spawn(executable, [...flags, 'about:blank'], { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'] });
    // The end of what Chromium says, for the failure when it stops answering.
    this.said = '';
    this.child.stderr.on('data', (d) => { this.said = (this.said + d).slice(-2000); });
    // A browser that dies ends every question still waiting, with its last words.
    const gone = (why) => this.failAll(`Chromium ${why}; it said: ${this.said.trim() || '(nothing)'}`);
    this.child.on('exit', (code, signal) => gone(`ended (${signal ?? code})`));
    for (const pipe of [this.child.stdio[3], this.child.stdio[4]]) pipe.on('error', (e) => gone(`closed its pipe (${e.code})`));
    this.nextId = 1;
    this.waiting = new Map();
    this.listeners = [];
    let buffered = Buffer.alloc(0);
    this.child.stdio[4].on('data', (chunk) => {
      buffered = Buffer.concat([buffered, chunk]);
      let end;
      while ((end = buffered.indexOf(0)) >= 0) {
        const message = JSON.parse(buffered.subarray(0, end).toString('utf8'));
        buffered = buffered.subarray(end + 1);
        this.receive(message);
      }
    });
  }
  failAll(why) {
    this.ended = why;
    for (const { reject } of this.waiting.values()) reject(new Error(why));
    this.waiting.clear();
  }
  receive(m) {
    if (m.id && this.waiting.has(m.id)) {
      const { resolve, reject } = this.waiting.get(m.id);
      this.waiting.delete(m.id);
      if (m.error) reject(new Error(`${m.error.message} ${m.error.data ?? ''}`));
      else resolve(m.result);
    } else if (m.method) {
      for (const l of this.listeners) l(m);
    }
  }
  send(method, params = {}, sessionId = undefined) {
    if (this.ended) return Promise.reject(new Error(this.ended));
    const id = this.nextId++;
    this.child.stdio[3].write(`${JSON.stringify({ id, method, params, sessionId })}\0`);
    return new Promise((resolve, reject) => {
      this.waiting.set(id, { resolve, reject });
      setTimeout(() => {
        if (this.waiting.delete(id)) reject(new Error(`${method} got no answer; Chromium said: ${this.said.trim().slice(-600) || '(nothing)'}`));
      }, 30000);
    });
  }
  async page() {
    const { targetId } = await this.send('Target.createTarget', { url: 'about:blank' });
    const { sessionId } = await this.send('Target.attachToTarget', { targetId, flatten: true });
    const page = new Page(this, sessionId);
    page.targetId = targetId;
    return page;
  }
  // A new tab of that size (a phone's at 2 pixels a point) at url.
  async open(url, width, height, mobile) {
    const tab = await this.page();
    await tab.send('Runtime.enable');
    await tab.send('Page.enable');
    await tab.size(width, height, mobile);
    await tab.send('Page.navigate', { url });
    return tab;
  }
  // Chromium's helper processes go on writing into the profile for a moment after the signal, so
  // the caller waits for the whole browser to be gone before it removes the profile.
  close() {
    if (this.child.exitCode !== null || this.child.signalCode !== null) return Promise.resolve();
    const gone = new Promise((resolve) => this.child.once('exit', resolve));
    this.child.kill('SIGTERM');
    const stubborn = setTimeout(() => this.child.kill('SIGKILL'), 5000);
    return gone.finally(() => clearTimeout(stubborn));
  }
}

export class Page {
  constructor(browser, sessionId) {
    this.browser = browser;
    this.sessionId = sessionId;
    this.errors = [];
    this.console = [];
    browser.listeners.push((m) => {
      if (m.sessionId !== sessionId) return;
      if (m.method === 'Runtime.exceptionThrown') this.errors.push(m.params.exceptionDetails.exception?.description ?? m.params.exceptionDetails.text);
      if (m.method !== 'Runtime.consoleAPICalled') return;
      const line = m.params.args.map((a) => a.value ?? a.description).join(' ');
      this.console.push(line);
      if (m.params.type === 'error') this.errors.push(line);
    });
  }
  send(method, params) { return this.browser.send(method, params, this.sessionId); }
  async eval(expression) {
    const r = await this.send('Runtime.evaluate', { expression, awaitPromise: true, returnByValue: true });
    if (r.exceptionDetails) throw new Error(`${expression}: ${r.exceptionDetails.exception?.description ?? r.exceptionDetails.text}`);
    return r.result.value;
  }
  async waitFor(expression, ms, what) {
    const end = Date.now() + ms;
    for (;;) {
      let failure = '';
      const value = await this.eval(expression).catch((e) => { failure = e.message; });
      if (value) return value;
      if (Date.now() > end) {
        const status = await this.eval("document.getElementById('status').textContent").catch(() => '?');
        throw new Error(`timed out waiting for ${what} ${failure} (page says "${status}"; console: ${this.console.slice(-8).join(' | ')})`);
      }
      await sleep(50);
    }
  }
  async size(width, height, mobile) {
    await this.send('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor: mobile ? 2 : 1, mobile });
    await this.send('Emulation.setTouchEmulationEnabled', { enabled: mobile, maxTouchPoints: mobile ? 5 : 1 });
  }
  async screenshot(file) {
    const { data } = await this.send('Page.captureScreenshot', { format: 'png' });
    writeFileSync(file, Buffer.from(data, 'base64'));
  }
}

// Ends a test's run: the browser, then the service (woken if it was stopped), then
// the work folder, which a straggling Chromium child may still write into briefly.
export async function closeAll(browser, scores, work) {
  await browser?.close();
  scores.child.kill('SIGCONT');
  scores.child.kill('SIGTERM');
  await sleep(200);
  rmSync(work, { recursive: true, force: true, maxRetries: 10, retryDelay: 100 });
}

// Runs a test's body and exits: with the body's own code when it gives one (77:
// skipped), else after the tally, 0 or 1 for a failed check; 1 when it threw.
export function runTest(body) {
  body().then((code) => {
    if (code === undefined) {
      console.log(`${checks.passed} passed, ${checks.failed} failed`);
      process.exit(checks.failed ? 1 : 0);
    }
    process.exit(code);
  }, (e) => {
    console.log(`FAIL ${e.stack ?? e}`);
    process.exit(1);
  });
}
