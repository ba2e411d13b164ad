// The browser game in headless Chromium: tepora-scores serves the page's folder and the
// leaderboard on 127.0.0.1, Chromium loads the page in a phone-sized window, a
// level is played through real touch events, and the page's state is checked;
// then again in a desktop-sized window with the mouse, after a reload that must
// find the settings and files of the first visit. Screenshots are saved.
//   node page-in-chromium.mjs SCORES_BIN WEB_ROOT OUT_DIR
// Chromium is found on PATH (or in $CHROMIUM). Talks the DevTools protocol over
// a pipe (--remote-debugging-pipe), so nothing but Node is needed.
// Exit 0 on success, 1 on a failed check, 77 when Chromium is missing.
import { mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import process from 'node:process';
import { Browser, check, closeAll, findChromium, runTest, sleep, startScores } from './chromium.mjs';

const [scoresBin, webRoot, outDir] = process.argv.slice(2);

// Where a canvas point (centre origin, y up, 800 x 1280 units) is in the window, through the letterbox.
function windowPoint([cx, cy], width, height) {
  const scale = Math.min(width / 800, height / 1280);
  return { x: width / 2 + cx * scale, y: height / 2 - cy * scale };
}

// Presses (a finger, or the mouse) at a canvas point, holds, releases.
async function touch(page, mobile, point, holdMs) {
  if (mobile) {
    const p = { ...point, id: 1, radiusX: 4, radiusY: 4, force: 1 };
    await page.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [p] });
    await sleep(holdMs);
    await page.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  } else {
    await page.send('Input.dispatchMouseEvent', { type: 'mouseMoved', ...point });
    await page.send('Input.dispatchMouseEvent', { type: 'mousePressed', ...point, button: 'left', clickCount: 1 });
    await sleep(holdMs);
    await page.send('Input.dispatchMouseEvent', { type: 'mouseReleased', ...point, button: 'left', clickCount: 1 });
  }
}

async function playALevel(page, { width, height, mobile, name }) {
  const play = windowPoint([0, -140], width, height);
  const middle = windowPoint([0, -200], width, height);
  await page.waitFor('window.tepora.tree().find(o => o.path === "homePanel/homeMenu/buttonPlay")?.active', 8000, 'the play button');
  await touch(page, mobile, play, 60);
  await page.waitFor('window.tepora.tree().find(o => o.path === "tutorialPanel").active', 5000, 'the tutorial to show');
  // Three taps through the tutorial's pages, then the pours: hot, then cold.
  for (let i = 0; i < 3; i++) {
    await sleep(150);
    await touch(page, mobile, middle, 60);
  }
  await page.waitFor('window.tepora.state()?.isRunning === true', 5000, 'the level to start');
  await sleep(1200);
  await touch(page, mobile, middle, 1500);
  await sleep(60);
  await touch(page, mobile, middle, 900);
  const state = await page.waitFor('(s => s && !s.isRunning && s)(window.tepora.state())', 8000, 'the level to be judged');
  check(state.hotValue > 0 && state.coldValue > 0, `${name}: both waters were poured`, `hot ${state.hotValue}, cold ${state.coldValue}`);
  check(state.endMessage !== '' && state.highestLevelReached >= 1, `${name}: the level was judged`, JSON.stringify(state));
  return state;
}

// Later visits may open the promotion pop-up over the home screen: its close control shuts it.
async function closePromotion(page, width, height) {
  const open = 'window.tepora.tree().find(o => o.path === "homePanel/promoteDialog/appImageContainer")?.active';
  if (!(await page.waitFor(open, 3000, 'the promotion').catch(() => false))) return;
  await sleep(600);  // its opening animation
  const at = await page.eval('window.tepora.tree().find(o => o.path === "homePanel/promoteDialog/appImageContainer/appImage/closeImage").pos');
  await touch(page, false, windowPoint(at, width, height), 60);
  await page.waitFor(`!(${open})`, 3000, 'the promotion to close');
}

// The home screen's share button. Without the Web Share API (as here) the page gives the
// picture as a download: a PNG of the canvas's 800 x 1280 with the home screen's texts drawn.
async function checkShare(browser, page, work, width, height) {
  const folder = join(work, 'downloads');
  await browser.send('Browser.setDownloadBehavior', { behavior: 'allowAndName', downloadPath: folder, eventsEnabled: true });
  const downloaded = new Promise((resolve) => {
    let name = '';
    browser.listeners.push((m) => {
      if (m.method === 'Browser.downloadWillBegin') name = m.params.suggestedFilename;
      if (m.method === 'Browser.downloadProgress' && m.params.state === 'completed') resolve({ guid: m.params.guid, name });
    });
  });
  const hasShare = await page.eval('typeof navigator.share === "function"');
  await touch(page, true, windowPoint([0, -417], width, height), 60);
  const download = await Promise.race([downloaded, sleep(8000).then(() => null)]);
  check(download !== null && download.name === 'tepora.png', 'phone: sharing gives the picture as a download',
    hasShare ? 'this browser has the Web Share API' : JSON.stringify(download));
  if (!download) return;
  const png = readFileSync(join(folder, download.guid));
  const size = png.length >= 24 && png.toString('latin1', 12, 16) === 'IHDR' ? [png.readUInt32BE(16), png.readUInt32BE(20)] : null;
  check(png.subarray(0, 8).equals(Buffer.from([137, 80, 78, 71, 13, 10, 26, 10])) && JSON.stringify(size) === '[800,1280]',
    'phone: the shared picture is a PNG of 800 x 1280', `${png.length} bytes, size ${JSON.stringify(size)}`);
  writeFileSync(join(outDir, 'page-shared.png'), png);
  // The dark pixels of "BEST SCORE" and the score under it, on the orange backdrop.
  const dark = await page.eval(`(async () => {
    const bytes = Uint8Array.from(atob(${JSON.stringify(png.toString('base64'))}), (c) => c.charCodeAt(0));
    const picture = await createImageBitmap(new Blob([bytes], { type: 'image/png' }));
    const canvas = new OffscreenCanvas(picture.width, picture.height);
    const g = canvas.getContext('2d');
    g.drawImage(picture, 0, 0);
    const d = g.getImageData(0, 360, picture.width, 160).data;
    let n = 0;
    for (let i = 0; i < d.length; i += 4) if (d[i] < 100 && d[i + 1] < 100 && d[i + 2] < 120) n += 1;
    return n;
  })()`);
  check(dark > 2000, 'phone: the shared picture has the home screen\'s texts', `${dark} dark pixels where they are`);
}

async function main() {
  const chromium = findChromium();
  if (!chromium) {
    console.log('no chromium on PATH (scripts/bootstrap-web installs it): skipped');
    return 77;
  }
  const work = mkdtempSync(join(tmpdir(), 'tepora-page-'));
  const scores = await startScores(scoresBin, webRoot, work);
  const browser = new Browser(chromium, join(work, 'profile'));
  try {
    const phone = await browser.page();
    await phone.send('Runtime.enable');
    await phone.send('Page.enable');
    await phone.size(390, 844, true);
    const started = Date.now();
    await phone.send('Page.navigate', { url: `${scores.url}?seed=5` });
    await phone.waitFor('window.tepora && window.tepora.frames > 0', 20000, 'the first frame');
    const firstFrame = await phone.eval('window.tepora.firstFrameMs');
    console.log(`first frame ${firstFrame.toFixed(0)} ms after the page's start (${Date.now() - started} ms after navigating)`);
    check(await phone.eval('JSON.stringify(window.tepora.frameSize())') === '[780,1688]', 'phone: the frame buffer fills the screen at 2 pixels a point',
      await phone.eval('JSON.stringify(window.tepora.frameSize())'));
    await sleep(600);
    await phone.waitFor('window.tepora.tree().find(o => o.path === "homePanel/homeMenu/buttonPlay")?.active', 8000, 'the home screen');
    // The pour loop starts silent when the game loads, before any touch allows sound: it waits,
    // and the first touch starts it (the sound of every later pour is that voice made louder).
    const loops = 'window.tepora.voices().filter(v => v.loop)';
    const before = await phone.eval(loops);
    check(before.length === 1 && before[0].waiting, 'phone: before the first touch the pour loop waits for the sound', JSON.stringify(before));
    // The first touch: the share button.
    await checkShare(browser, phone, work, 390, 844);
    const after = await phone.waitFor(`(v => v.length === 1 && !v[0].waiting && v)(${loops})`, 3000, 'the pour loop to sound').catch(() => null);
    check(after !== null && after[0].voice === before[0].voice, 'phone: the first touch started the waiting pour loop',
      JSON.stringify(await phone.eval('window.tepora.voices()')));
    await playALevel(phone, { width: 390, height: 844, mobile: true, name: 'phone' });
    const stored = await phone.eval("localStorage.getItem('tepora.setting.HighestLevelReached')");
    check(stored === '1', 'phone: the settings store wrote the level reached to localStorage at once', String(stored));
    check(await phone.eval("document.scrollingElement.scrollHeight <= innerHeight && getComputedStyle(document.body).overflow === 'hidden'"),
      'phone: the page does not scroll');
    await sleep(300);
    await phone.screenshot(join(outDir, 'page-phone-390x844.png'));
    const cost = await phone.eval('(a => a.slice().sort((x, y) => x - y)[Math.floor(a.length / 2)])(window.tepora.frameCostMs)');
    console.log(`frame cost (median of the last ${await phone.eval('window.tepora.frameCostMs.length')} frames of a level, module frame + canvas upload at 780 x 1688): ${cost.toFixed(2)} ms`);
    check(await phone.eval('navigator.serviceWorker.getRegistration().then(r => !!r)'), 'phone: the service worker is registered');
    check(phone.errors.length === 0, 'phone: no script errors', phone.errors.join(' | '));

    // The same browser profile again, desktop-sized, with the mouse: the first visit's settings are found.
    const desk = await browser.page();
    await desk.send('Runtime.enable');
    await desk.send('Page.enable');
    await desk.size(1280, 800, false);
    await desk.send('Page.navigate', { url: `${scores.url}?seed=6` });
    await desk.waitFor('window.tepora && window.tepora.frames > 0', 20000, 'the first frame (desktop)');
    const store = await desk.eval('window.tepora.store()');
    check(store.HighestLevelReached === 1 && store.FirstTime === 1, 'desktop: the settings of the first visit are back', JSON.stringify(store));
    await sleep(600);
    await desk.screenshot(join(outDir, 'page-desktop-1280x800.png'));
    const home = await desk.eval('window.tepora.tree().find(o => o.path === "homePanel/homeMenu/buttonPlay").active');
    check(home === true, 'desktop: the home screen shows its play button');
    // A key goes to the game: Escape on the home screen ends the game, which the page says.
    await desk.send('Input.dispatchKeyEvent', { type: 'keyDown', key: 'Escape', code: 'Escape', windowsVirtualKeyCode: 27 });
    await desk.send('Input.dispatchKeyEvent', { type: 'keyUp', key: 'Escape', code: 'Escape', windowsVirtualKeyCode: 27 });
    await desk.waitFor('window.tepora.ended', 5000, 'the game to end on Escape');
    check(true, 'desktop: Escape on the home screen ends the game');
    check(desk.errors.length === 0, 'desktop: no script errors', desk.errors.join(' | '));

    // The page's file system with its IndexedDB mirror, under the game's command-line module:
    // the settings file it writes is kept, and the next launch reads it back. That module is
    // the web build's, beside the page's folder and not served: the test hands its bytes in.
    const headless = readFileSync(join(webRoot, '..', 'tepora.wasm')).toString('base64');
    await desk.eval(`(window.headlessModule = WebAssembly.compile(Uint8Array.from(atob('${headless}'), (c) => c.charCodeAt(0)))).then(() => true)`);
    const launch = (commands) => desk.eval(`(async () => {
      const { ExitStatus, MemoryFiles, Wasi } = await import('./wasi.js');
      const { FolderMirror } = await import('./storage.js');
      const files = new MemoryFiles();
      const mirror = new FolderMirror('/tepora');
      await mirror.open();
      await mirror.loadInto(files);
      files.onChange = (p) => mirror.record(files, p);
      const input = new TextEncoder().encode(${JSON.stringify(commands)});
      let at = 0;
      const out = [];
      const wasi = new Wasi({ args: ['tepora', '--headless', '--offline', '--seed', '3'], files,
        out: (fd, line) => fd === 1 && out.push(line),
        stdin: (max) => { const c = input.subarray(at, at + max); at += c.length; return c; } });
      const instance = await WebAssembly.instantiate(await window.headlessModule, { wasi_snapshot_preview1: wasi.imports() });
      wasi.attach(instance.exports.memory);
      try { instance.exports._start(); } catch (e) { if (!(e instanceof ExitStatus)) throw e; }
      await mirror.flush();
      return out.filter((l) => l.includes('"store"')).map((l) => JSON.parse(l).store);
    })()`);
    const first = await launch('frames 40\nclick buttonSound\nstore\nquit\n');
    const again = await launch('frames 5\nstore\nquit\n');
    check(first.length === 1 && again.length === 1 && again[0].soundState === first[0].soundState && first[0].soundState === 0,
      'IndexedDB keeps the data folder\'s files for the next launch', JSON.stringify([first, again]));

    // Without the server, the service worker's copies start the game.
    scores.child.kill('SIGTERM');
    await sleep(300);
    const offline = await browser.page();
    await offline.send('Runtime.enable');
    await offline.send('Page.enable');
    await offline.size(800, 1280, false);
    await offline.send('Page.navigate', { url: scores.url });
    await offline.waitFor('window.tepora && window.tepora.frames > 0', 20000, 'the first frame without the server');
    check(true, 'offline: the page starts from the service worker\'s copies');
    await sleep(1500);
    const median = '(a => a.slice().sort((x, y) => x - y)[Math.floor(a.length / 2)])';
    const designCost = await offline.eval(`${median}(window.tepora.frameCostMs)`);
    const moduleCost = await offline.eval(`${median}(window.tepora.moduleCostMs)`);
    console.log(`frame cost at ${await offline.eval('window.tepora.frameSize().join(" x ")')}, home screen (median): ${designCost.toFixed(2)} ms, of which the module ${moduleCost.toFixed(2)} ms`);
    // The same mid-pour: a level (the tutorial was seen on the first visit), hot water held.
    await closePromotion(offline, 800, 1280);
    await touch(offline, false, windowPoint([0, -140], 800, 1280), 60);
    await offline.waitFor('window.tepora.state()?.isRunning === true', 8000, 'the level to start (offline)');
    await sleep(1200);
    const pourAt = windowPoint([0, -200], 800, 1280);
    await offline.send('Input.dispatchMouseEvent', { type: 'mousePressed', ...pourAt, button: 'left', clickCount: 1 });
    // Timed from the first poured frame on (under load the game's clock runs behind the wall's).
    const poured = await offline.waitFor('window.tepora.state()?.isStarted === true', 5000, 'the pour').catch(() => false);
    await offline.eval('window.tepora.frameCostMs.length = 0, window.tepora.moduleCostMs.length = 0');
    await sleep(1000);
    const stillPouring = await offline.eval('window.tepora.state()');
    const pourCost = await offline.eval(`${median}(window.tepora.frameCostMs)`);
    const pourModule = await offline.eval(`${median}(window.tepora.moduleCostMs)`);
    const pourFrames = await offline.eval('window.tepora.frameCostMs.length');
    await offline.send('Input.dispatchMouseEvent', { type: 'mouseReleased', ...pourAt, button: 'left', clickCount: 1 });
    check(poured === true && stillPouring.isRunning && stillPouring.counter > 0, 'offline: the timed frames were of a running pour', JSON.stringify(stillPouring));
    console.log(`frame cost at 800 x 1280, mid-pour (median of ${pourFrames} frames): ${pourCost.toFixed(2)} ms, of which the module ${pourModule.toFixed(2)} ms`);
  } finally {
    await closeAll(browser, scores, work);
  }
}

runTest(main);
