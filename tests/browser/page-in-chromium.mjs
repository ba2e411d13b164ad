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
import { Browser, PRIVATE_CODE, check, closeAll, findChromium, runTest, sleep, startScores } from './chromium.mjs';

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

// The browser's key codes of the game's keys.
const KEY_CODES = { Escape: 27, Backspace: 8, Enter: 13, ArrowUp: 38, ArrowDown: 40 };

// A key down (a repeat of the held key with repeat) and, unless up is false, up again.
async function key(page, name, { repeat = false, up = true } = {}) {
  const k = { key: name, code: name, windowsVirtualKeyCode: KEY_CODES[name], nativeVirtualKeyCode: KEY_CODES[name] };
  await page.send('Input.dispatchKeyEvent', { type: 'keyDown', ...k, autoRepeat: repeat });
  if (up) await page.send('Input.dispatchKeyEvent', { type: 'keyUp', ...k });
}

// An object of the scene tree by its path or the end of its path (null when there is none).
function object(page, path) {
  return page.eval(`window.tepora.tree().find(o => o.path === ${JSON.stringify(path)} || o.path.endsWith(${JSON.stringify(`/${path}`)})) ?? null`);
}
const shown = async (page, path) => (await object(page, path))?.active === true;

// Where an object sits on the canvas: the local positions along its path added up (the
// screens' objects are neither scaled nor turned at rest).
async function canvasPoint(page, path) {
  return page.eval(`(() => {
    const tree = window.tepora.tree();
    const target = tree.find(o => o.path === ${JSON.stringify(path)} || o.path.endsWith(${JSON.stringify(`/${path}`)}));
    const parts = target.path.split('/');
    let x = 0, y = 0;
    for (let i = 1; i <= parts.length; i++) {
      const p = tree.find(o => o.path === parts.slice(0, i).join('/')).pos;
      x += p[0]; y += p[1];
    }
    return [x, y];
  })()`);
}

// Runs until the page has drawn n more frames.
async function frames(page, n) {
  const from = await page.eval('window.tepora.frames');
  await page.waitFor(`window.tepora.frames >= ${from + n}`, 5000, `${n} frames`);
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

// Two tabs on one profile: what one stores the other takes without a reload, and the
// records (best score, highest level) only ever grow in the shared storage. `writer` is
// the tab in front, `reader` one behind it that opened earlier.
async function checkTwoTabs(writer, reader) {
  check((await reader.eval('window.tepora.store().PLAYER_NAME')) === '..', 'two tabs: the name one tab stored reaches the other without a reload');
  await writer.eval("localStorage.setItem('tepora.setting.HighestScoreReached', '11')");
  const best = await reader.waitFor('(o => o.text === "11" && o)(window.tepora.tree().find(o => o.path === "homePanel/highScore"))', 3000,
    'the other tab\'s best score').catch(() => null);
  check(best !== null && (await reader.eval('window.tepora.state().highestScoreReached')) === 11,
    'two tabs: a best score stored by one tab shows in the other', JSON.stringify(best));
  // A tab that still knew an older, lower record cannot lower the stored one; other settings take the last write.
  await writer.eval("import('./storage.js').then(({ settings }) => { settings.put('HighestScoreReached', '3', true); settings.put('HighestLevelReached', '0', true); settings.put('soundState', '0', false); })");
  const kept = await writer.eval("['HighestScoreReached', 'HighestLevelReached', 'soundState'].map((k) => localStorage.getItem(`tepora.setting.${k}`))");
  check(JSON.stringify(kept) === '["11","1","0"]', 'two tabs: lower records do not replace higher ones, a setting takes the last write', JSON.stringify(kept));
  check((await reader.eval('window.tepora.state()')).highestScoreReached === 11, 'two tabs: the other tab keeps the higher best score');
  await writer.eval("import('./storage.js').then(({ settings }) => settings.put('soundState', '1', false))");
}

// A page out of sight (another tab in front): its sound output is suspended, and back in
// sight it runs again.
async function checkHiddenPage(browser, page, front) {
  const hidden = await page.eval('document.visibilityState');
  const suspended = await page.waitFor('window.tepora.soundState() === "suspended"', 3000, 'the sound to stop').catch(() => false);
  check(hidden === 'hidden' && suspended === true, 'hidden page: the sound output is suspended', `${hidden}, ${await page.eval('window.tepora.soundState()')}`);
  await browser.send('Target.activateTarget', { targetId: page.targetId });
  const back = await page.waitFor('!document.hidden && window.tepora.soundState() === "running"', 3000, 'the sound to run again').catch(() => false);
  check(back === true, 'hidden page: seen again, the sound runs again', await page.eval('window.tepora.soundState()'));
  await browser.send('Target.activateTarget', { targetId: front.targetId });
}

// The name panel and the list on the desktop page, with the keyboard: typing goes to the
// field without a click and replaces the proposed name, Backspace deletes on every press
// (held repeats too), Escape puts the panel away keeping the name, Enter confirms; the
// upload is answered 200 and the name is in the list, which scrolls by wheel and Up/Down.
async function checkNameAndList(desk, scores, width, height) {
  // More rows than the list shows, so that it can scroll; all below the best score of 9.
  for (let i = 0; i < 14; i++) {
    const reply = await fetch(`${scores.url}lb/${PRIVATE_CODE}/add/Bot${i}/${i % 8}`);
    if (!reply.ok) throw new Error(`the service refused a row: ${reply.status}`);
  }
  const uploads = [];
  desk.browser.listeners.push((m) => {
    if (m.sessionId === desk.sessionId && m.method === 'Network.responseReceived' && m.params.response.url.includes('/add/'))
      uploads.push({ url: m.params.response.url, status: m.params.response.status });
  });
  await desk.send('Network.enable');
  const openBoard = async () => touch(desk, false, windowPoint(await canvasPoint(desk, 'homePanel/buttonLeaderboard'), width, height), 60);
  await openBoard();
  await desk.waitFor('document.activeElement === document.getElementById("entry")', 3000, 'the name field to take the keys')
    .catch(() => null);
  const proposal = (await object(desk, 'nameInput')).text;
  await desk.send('Input.insertText', { text: 'Kimberly' });
  await frames(desk, 2);
  check((await object(desk, 'nameInput')).text === 'Kimberly', 'name: typing without a click replaces the proposed name',
    `${proposal} -> ${(await object(desk, 'nameInput')).text}`);
  await key(desk, 'Backspace', { up: false });
  await key(desk, 'Backspace', { repeat: true, up: false });
  await key(desk, 'Backspace', { repeat: true });
  await frames(desk, 2);
  const held = (await object(desk, 'nameInput')).text;
  await key(desk, 'Backspace');
  await key(desk, 'Backspace');
  await frames(desk, 2);
  const quick = (await object(desk, 'nameInput')).text;
  check(held === 'Kimbe' && quick === 'Kim', 'name: a held Backspace and two quick presses delete on every press', `${held}, ${quick}`);
  await key(desk, 'Escape');
  await frames(desk, 3);
  check(!(await shown(desk, 'firstPanel')) && (await shown(desk, 'homeMenu')) && !(await desk.eval('window.tepora.ended')),
    'name: Escape puts the panel away, the game goes on');
  await openBoard();
  await desk.waitFor('window.tepora.tree().find(o => o.path.endsWith("/nameInput"))?.active', 3000, 'the name panel again');
  check((await object(desk, 'nameInput')).text === 'Kim', 'name: the typed name is kept after Escape', (await object(desk, 'nameInput')).text);
  await key(desk, 'Enter');
  const row = await desk.waitFor('window.tepora.tree().find(o => o.path.endsWith("/playerNameText") && o.text === "Kim" && o.active)', 10000,
    'the name in the list').catch(() => null);
  check((await desk.eval('window.tepora.store().PLAYER_NAME')) === 'Kim', 'name: Enter confirms the name');
  check(uploads.length > 0 && uploads.every((u) => u.status === 200) && uploads.some((u) => u.url.includes('/add/Kim/')),
    'list: the upload is answered 200', JSON.stringify(uploads));
  check(row !== null, 'list: the name is in the list');
  await sleep(400);  // the dialog's entrance
  await desk.screenshot(join(outDir, 'page-desktop-list.png'));

  const offset = async () => (await object(desk, 'leaderContent')).pos[1];
  const top = await offset();
  const listAt = windowPoint(await canvasPoint(desk, 'leaderScroll'), width, height);
  await desk.send('Input.dispatchMouseEvent', { type: 'mouseMoved', ...listAt });
  await desk.send('Input.dispatchMouseEvent', { type: 'mouseWheel', ...listAt, deltaX: 0, deltaY: 200 });
  await frames(desk, 3);
  const wheeled = await offset();
  await key(desk, 'ArrowDown');
  await frames(desk, 3);
  const down = await offset();
  await key(desk, 'ArrowUp');
  await frames(desk, 3);
  const up = await offset();
  check(wheeled > top && down > wheeled && up < down, 'list: the wheel and Down scroll it down, Up back',
    `content at ${top}, wheel ${wheeled}, Down ${down}, Up ${up}`);

  // A name of ".." would be dropped from the path by the browser's URL rules: it goes in the query.
  await touch(desk, false, windowPoint(await canvasPoint(desk, 'leaderChangeName'), width, height), 60);
  await desk.waitFor('window.tepora.tree().find(o => o.path.endsWith("/nameInput"))?.active', 3000, 'the name panel');
  await desk.send('Input.insertText', { text: '..' });
  await frames(desk, 2);
  await key(desk, 'Enter');
  const dots = await desk.waitFor('window.tepora.tree().find(o => o.path.endsWith("/playerNameText") && o.text === ".." && o.active)', 10000,
    'the name ".." in the list').catch(() => null);
  const dotUploads = uploads.filter((u) => u.url.includes('?name=..'));
  check(dots !== null && dotUploads.length > 0 && dotUploads.every((u) => u.status === 200),
    'list: a player named ".." uploads (200) and is in the list', JSON.stringify(uploads.slice(-2)));
}

// Escape and Backspace on each screen of the desktop page. Escape closes a dialog over the
// home screen and leaves a game for the home screen; on the bare home screen it does
// nothing (a page has no app to quit: the browser's own back leaves). Backspace only tells
// the host. Rows in the order the screens can be reached; open(page) brings a row's screen up.
const BACK_KEY_ROWS = [
  { name: 'promotion', open: async () => {}, shows: 'homePanel/promoteDialog/appImageContainer', onEscape: 'closes' },
  { name: 'home', open: async () => {}, shows: 'homePanel/homeMenu', onEscape: 'stays' },
  { name: 'help', open: async (p, at) => touch(p, false, await at('homePanel/buttonHelp'), 60), shows: 'tutorialPanel', onEscape: 'closes' },
  // The list is open after the name was confirmed.
  { name: 'list', open: async () => {}, shows: 'leaderPanal', onEscape: 'closes' },
  { name: 'name panel', open: async (p, at) => {
    await touch(p, false, await at('homePanel/buttonLeaderboard'), 60);
    await p.waitFor('window.tepora.tree().find(o => o.path.endsWith("/leaderChangeName"))?.active', 3000, 'the list');
    await sleep(500);
    await touch(p, false, await at('leaderChangeName'), 60);
  }, shows: 'firstPanel', onEscape: 'closes', then: async (p) => {
    // Opened over the list, the name panel went alone: the list is still there for the next Escape.
    const list = await shown(p, 'leaderPanal');
    await key(p, 'Escape');
    const gone = await p.waitFor('!window.tepora.tree().find(o => o.path === "leaderPanal").active', 3000, 'the list to go').catch(() => false);
    check(list && gone, 'back keys, name panel over the list: Escape closes the name panel, then the list', `list shown ${list}, then gone ${gone}`);
  } },
  { name: 'level', open: async (p, at) => {
    await touch(p, false, await at('homePanel/homeMenu/buttonPlay'), 60);
    await p.waitFor('window.tepora.state()?.isRunning === true', 5000, 'the level');
  }, shows: 'buttonBack', onEscape: 'home' },
  { name: 'game over', open: async (p, at) => {
    await touch(p, false, await at('homePanel/homeMenu/buttonPlay'), 60);
    await p.waitFor('window.tepora.state()?.isRunning === true', 5000, 'the level');
    await sleep(1200);  // the level takes input a second after it starts
    const middle = await at([0, -200]);
    await touch(p, false, middle, 200);
    await sleep(100);
    await touch(p, false, middle, 200);
    await p.waitFor('window.tepora.tree().find(o => o.path.endsWith("/gameOverRestart"))?.active', 5000, 'the game-over panel');
  }, shows: 'gameOverRestart', onEscape: 'home' },
];

async function checkBackKeys(page, width, height, rows) {
  const at = async (path) => windowPoint(Array.isArray(path) ? path : await canvasPoint(page, path), width, height);
  const isShown = (path) => `window.tepora.tree().find(o => o.path === ${JSON.stringify(path)} || o.path.endsWith(${JSON.stringify(`/${path}`)}))?.active === true`;
  for (const row of rows) {
    await row.open(page, at);
    const up = await page.waitFor(isShown(row.shows), 5000, `the ${row.name}`).catch(() => false);
    if (!up) {
      check(false, `back keys, ${row.name}: the screen is up`);
      continue;
    }
    await sleep(500);  // opening animations
    const running = (await page.eval('window.tepora.state()')).isRunning;
    await key(page, 'Backspace');
    await frames(page, 6);
    check((await shown(page, row.shows)) && (await page.eval('window.tepora.state()')).isRunning === running && !(await page.eval('window.tepora.ended')),
      `back keys, ${row.name}: Backspace leaves it as it is`);
    await key(page, 'Escape');
    let after;
    if (row.onEscape === 'stays') {
      await frames(page, 10);
      after = (await shown(page, row.shows)) && !(await page.eval('window.tepora.ended')) &&
        (await page.eval("document.getElementById('status').hidden"));
    } else {
      after = await page.waitFor(`!(${isShown(row.shows)})`, 3000, `the ${row.name} to go`).catch(() => false);
      after = after && (await shown(page, 'homePanel/homeMenu')) && !(await page.eval('window.tepora.state()')).isRunning;
    }
    const expected = { stays: 'does nothing', closes: 'closes it', home: 'goes home' }[row.onEscape];
    check(after, `back keys, ${row.name}: Escape ${expected}`);
    if (row.then) await row.then(page);
  }
}

// The browser's back button during a level acts as the back key, and the page stays.
async function checkBrowserBack(page, width, height) {
  const at = async (path) => windowPoint(await canvasPoint(page, path), width, height);
  const isShown = (path) => `window.tepora.tree().find(o => o.path === ${JSON.stringify(path)})?.active === true`;
  await touch(page, false, await at('homePanel/homeMenu/buttonPlay'), 60);
  await page.waitFor('window.tepora.state()?.isRunning === true', 5000, 'the level');
  const address = await page.eval('location.href');
  const history = await page.send('Page.getNavigationHistory');
  if (history.currentIndex > 0) {
    await page.send('Page.navigateToHistoryEntry', { entryId: history.entries[history.currentIndex - 1].id });
  }
  const home = await page.waitFor(`${isShown('homePanel/homeMenu')} && !window.tepora.state().isRunning`, 5000, 'the home screen').catch(() => false);
  check(history.currentIndex > 0 && home && (await page.eval('location.href')) === address,
    'back keys: the browser\'s back button in a level brings the home screen, the page stays', `history at ${history.currentIndex} of ${history.entries.length}`);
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
    check(await phone.eval('window.tepora.soundState()') === 'running', 'phone: the sound runs while the page is seen');
    // Another tab of the game stored a best score of 9 before the next one opens.
    await phone.eval("localStorage.setItem('tepora.setting.HighestScoreReached', '9')");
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
    await desk.send('Page.navigate', { url: `${scores.url}?seed=6&demo` });
    await desk.waitFor('window.tepora && window.tepora.frames > 0', 20000, 'the first frame (desktop)');
    const store = await desk.eval('window.tepora.store()');
    check(store.HighestLevelReached === 1 && store.HighestScoreReached === 9 && store.FirstTime === 1,
      'desktop: the settings of the first visit are back', JSON.stringify(store));
    await sleep(600);
    await desk.screenshot(join(outDir, 'page-desktop-1280x800.png'));
    check((await object(desk, 'homePanel/highScore')).text === '9', 'desktop: a new tab shows the best score any tab stored');
    await checkBackKeys(desk, 1280, 800, BACK_KEY_ROWS.slice(0, 3));
    await checkNameAndList(desk, scores, 1280, 800);
    await checkBackKeys(desk, 1280, 800, BACK_KEY_ROWS.slice(3));
    await checkBrowserBack(desk, 1280, 800);
    // The phone's page stays open behind the desktop one: it is out of sight.
    await checkTwoTabs(desk, phone);
    await checkHiddenPage(browser, phone, desk);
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
