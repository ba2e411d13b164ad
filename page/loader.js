// Starts the game in the page: loads the data folder from the browser's storage
// while boot.js fetches the module and the picture pack, instantiates the module, then runs a frame on each
// animation frame and hands it pointer, keys, text, network outcomes and the
// online state between frames. window.tepora lets tests look inside.
import { Sound } from './audio.js';
import { Progress, fetchGame, registerOfflineStart, unpackPictures } from './boot.js';
import { BackButtonAsBackKey, KEYS, forwardKeys, forwardWheel, pressBackspace } from './input.js';
import { Requests } from './net.js';
import { FolderMirror, settings } from './storage.js';
import { ExitStatus, MemoryFiles, Wasi } from './wasi.js';

const DATA_FOLDER = '/tepora';
const PACK_PATH = '/assets/tepora.pack';
const DEMO_PACK_PATH = '/assets/tepora-demo.pack';
const POINTER = { move: 0, down: 1, up: 2 };
// Frame buffer pixels per CSS pixel at most: sharp on phones without drawing
// more than a phone screen can show.
const MAX_PIXEL_RATIO = 2;

const canvas = document.getElementById('game');
const entry = document.getElementById('entry');
const progress = new Progress(document.getElementById('status'), document.getElementById('progress'));
const context2d = canvas.getContext('2d', { alpha: false });

const page = {
  logs: [],
  firstFrameMs: null,
  startCostMs: null,  // the module's start (sounds, settings, services) in one call
  frames: 0,
  frameCostMs: [],   // each frame's module call, canvas upload and input sync
  moduleCostMs: [],  // the module's share of it (game frame and drawing)
  presentCostMs: [], // putting each new frame on the canvas
  ended: false,
};

const say = (text) => progress.say(text);

const address = new URLSearchParams(location.search);
// With ?demo the page shows the simulated ad networks and the demo promotion list (a
// player's page shows neither, nor fetches the demo's pictures).
const demo = address.has('demo');

// The command line: the leaderboard at this page's own address, a seed when the address asks
// for one, and the demo's settings.
function commandLine() {
  const args = ['tepora', '--set', `webURL=${location.origin}/lb/`];
  const seed = address.get('seed');
  if (seed !== null && /^[0-9]{1,19}$/.test(seed)) args.push('--seed', seed);
  if (demo) args.push('--set', 'AD_NETWORKS=simulated', '--set', 'BUILT_IN_PROMOTION=demo');
  return args;
}

async function start() {
  const files = new MemoryFiles();
  const mirror = new FolderMirror(DATA_FOLDER);
  try {
    await mirror.open();
  } catch (e) {
    console.error(`tepora: the browser's storage is not available, files last only this visit: ${e}`);
  }
  const [, game] = await Promise.all([mirror.loadInto(files), fetchGame(progress, { demo })]);
  files.mkdirs('/assets');
  if (game.pack) files.put(PACK_PATH, game.pack);
  if (game.demoPack) files.put(DEMO_PACK_PATH, game.demoPack);
  say('Starting the game…');
  files.onChange = (path) => mirror.record(files, path);

  const wasi = new Wasi({
    args: commandLine(),
    files,
    out: (fd, line) => {
      page.logs.push(line);
      if (fd === 2) console.log(line);
    },
  });
  const sound = new Sound();
  const requests = new Requests();
  let exports = null;
  const memory = () => exports.memory.buffer;
  const text = (ptr, len) => new TextDecoder().decode(new Uint8Array(memory(), ptr, len).slice());
  const encoder = new TextEncoder();
  // Writes bytes into the module's inbox; its address.
  const inbox = (bytes) => {
    const at = exports.tepora_inbox(bytes.length);
    new Uint8Array(memory(), at, bytes.length).set(bytes);
    return at;
  };

  const tepora = {
    audio_clip: (id, ptr, count) => sound.addClip(id, new Int16Array(memory(), ptr, count)),
    audio_start: (voice, clip, volume, loop) => sound.start(voice, clip, volume, loop),
    audio_volume: (voice, volume) => sound.volume(voice, volume),
    audio_stop: (voice) => sound.stop(voice),
    settings_load: (ptr, capacity) => {
      const bytes = encoder.encode(settings.loadAll());
      if (bytes.length <= capacity) new Uint8Array(memory(), ptr, bytes.length).set(bytes);
      return bytes.length;
    },
    settings_put: (k, kl, j, jl, keepHigher) => (settings.put(text(k, kl), text(j, jl), keepHigher === 1) ? 1 : 0),
    fetch_start: (id, ptr, len, connectMs, totalMs, maxBytes) => requests.start(id, text(ptr, len), connectMs, totalMs, maxBytes),
    fetch_cancel: (id) => requests.cancel(id),
    open_url: (ptr, len) => {
      const url = text(ptr, len);
      // The module opens only http, https and market addresses; checked here again.
      if (/^(https?|market):\/\//i.test(url)) window.open(url, '_blank', 'noopener');
    },
    share_image: (ptr, len, t, tl) => sharePicture(new Uint8Array(memory(), ptr, len).slice(), text(t, tl)),
  };

  const instance = await WebAssembly.instantiate(game.module, { wasi_snapshot_preview1: wasi.imports(), tepora });
  exports = instance.exports;
  wasi.attach(exports.memory);
  exports._initialize();
  await unpackPictures(exports, progress);
  const startBegin = performance.now();
  const code = exports.tepora_start();
  page.startCostMs = performance.now() - startBegin;
  if (code !== 0) {
    say(`The game could not start (${code}). ${page.logs.slice(-1)[0] ?? ''}`);
    return;
  }

  let width = 0;
  let height = 0;
  let ratio = 1;
  function fit() {
    ratio = Math.min(window.devicePixelRatio || 1, MAX_PIXEL_RATIO);
    const w = Math.max(1, Math.round(canvas.clientWidth * ratio));
    const h = Math.max(1, Math.round(canvas.clientHeight * ratio));
    if (w === width && h === height) return;
    width = w;
    height = h;
    canvas.width = w;
    canvas.height = h;
    exports.tepora_resize(w, h);
  }
  fit();
  window.addEventListener('resize', fit);

  // Input: the mouse or the first finger is the pointer; other fingers are ignored.
  let pointerId = null;
  const at = (e) => {
    const r = canvas.getBoundingClientRect();
    return [(e.clientX - r.left) * ratio, (e.clientY - r.top) * ratio];
  };
  canvas.addEventListener('pointerdown', (e) => {
    sound.unlock();
    if (!e.isPrimary || pointerId !== null || (e.pointerType === 'mouse' && e.button !== 0)) return;
    pointerId = e.pointerId;
    canvas.setPointerCapture(e.pointerId);
    exports.tepora_pointer(POINTER.down, ...at(e));
    e.preventDefault();
  });
  canvas.addEventListener('pointermove', (e) => {
    if (e.pointerId === pointerId || (pointerId === null && e.pointerType === 'mouse')) exports.tepora_pointer(POINTER.move, ...at(e));
  });
  const release = (e) => {
    if (e.pointerId !== pointerId) return;
    pointerId = null;
    const [x, y] = at(e);
    exports.tepora_pointer(POINTER.up, x, y);
    // Phones show their keyboard only for a focus given within the touch itself (the field
    // may have the focus already, given when its panel opened: it is given again).
    if (exports.tepora_field_at(x, y)) {
      if (document.activeElement === entry) entry.blur();
      entry.focus({ preventScroll: true });
    }
  };
  canvas.addEventListener('pointerup', release);
  canvas.addEventListener('pointercancel', release);
  canvas.addEventListener('contextmenu', (e) => e.preventDefault());

  const typing = () => document.activeElement === entry;
  forwardKeys(exports, { typing, before: () => sound.unlock() });
  forwardWheel(canvas, exports, at);
  entry.addEventListener('beforeinput', (e) => {
    e.preventDefault();
    if (e.inputType === 'deleteContentBackward') {
      // A phone keyboard's delete, which sends no key code of its own.
      pressBackspace(exports);
    } else if (e.inputType.startsWith('insert') && e.data) {
      const bytes = encoder.encode(e.data);
      inbox(bytes);
      exports.tepora_type(bytes.length);
    }
  });

  const online = () => exports.tepora_online(navigator.onLine ? 1 : 0);
  online();
  window.addEventListener('online', online);
  window.addEventListener('offline', online);
  const keep = () => exports.tepora_pagehide();
  window.addEventListener('pagehide', keep);
  // Another tab's settings: records only ever go up, the rest take the last write.
  settings.watch((key, json) => {
    const k = encoder.encode(key);
    const j = encoder.encode(json);
    const both = new Uint8Array(k.length + j.length);
    both.set(k);
    both.set(j, k.length);
    inbox(both);
    exports.tepora_setting_changed(k.length, j.length);
  });
  const backButton = new BackButtonAsBackKey(() => {
    exports.tepora_key(KEYS.Escape, 1);
    exports.tepora_key(KEYS.Escape, 0);
  });

  function deliverOutcomes() {
    for (const o of requests.take()) {
      const t = encoder.encode(o.text);
      const all = new Uint8Array(t.length + o.body.length);
      all.set(t);
      all.set(o.body, t.length);
      inbox(all);
      exports.tepora_fetch_done(o.id, o.status, o.tooLarge ? 1 : 0, t.length, o.body.length);
    }
  }

  // The frame buffer as the canvas takes it: one view of the module's memory, made again
  // only when the buffer moves (a resize) or the memory grows (which detaches old views).
  let shown = null;
  function framePixels() {
    const at = exports.tepora_pixels();
    if (!at) return null;
    const buffer = memory();
    if (!shown || shown.buffer !== buffer || shown.at !== at || shown.image.width !== width || shown.image.height !== height)
      shown = { buffer, at, image: new ImageData(new Uint8ClampedArray(buffer, at, width * height * 4), width, height) };
    return shown.image;
  }

  function present() {
    const begin = performance.now();
    const image = framePixels();
    if (!image) return;
    context2d.putImageData(image, 0, 0);
    if (canvas.style.visibility !== 'visible') canvas.style.visibility = 'visible';
    page.presentCostMs.push(performance.now() - begin);
    if (page.presentCostMs.length > 600) page.presentCostMs.shift();
  }

  let last = null;
  // Out of sight the browser stops the animation frames, so the game stands still: its sound
  // stops with it, and the first frame back is not counted as the whole time away.
  document.addEventListener('visibilitychange', () => {
    sound.setHidden(document.hidden);
    if (document.hidden) keep();
    else last = null;
  });

  function tick(now) {
    const begin = performance.now();
    const dt = last === null ? 1000 / 60 : now - last;
    last = now;
    fit();
    deliverOutcomes();
    let outcome = 0;
    try {
      outcome = exports.tepora_frame(dt);
    } catch (e) {
      if (!(e instanceof ExitStatus)) throw e;
    }
    const moduleCost = performance.now() - begin;
    const running = outcome & 1;
    // An unchanged frame is not drawn again, nor put on the canvas.
    if (outcome & 2) present();
    const want = exports.tepora_text_wanted() === 1;
    if (want && !typing() && pointerId === null) entry.focus({ preventScroll: true });
    if (!want && typing()) entry.blur();
    backButton.update(exports.tepora_home_shown() === 1);
    const cost = performance.now() - begin;
    page.frames += 1;
    page.frameCostMs.push(cost);
    page.moduleCostMs.push(moduleCost);
    if (page.frameCostMs.length > 600) {
      page.frameCostMs.shift();
      page.moduleCostMs.shift();
    }
    if (page.firstFrameMs === null) {
      page.firstFrameMs = performance.now();
      registerOfflineStart();
    }
    if (running) {
      requestAnimationFrame(tick);
    } else {
      page.ended = true;
      say('Thanks for playing. Reload the page to play again.');
    }
  }
  say('');
  requestAnimationFrame(tick);

  const query = (what) => {
    const length = exports.tepora_query(what);
    return JSON.parse(text(exports.tepora_outbox(), length));
  };
  Object.assign(page, {
    state: () => query(0),
    tree: () => query(1),
    store: () => query(2),
    // Resolves once the data folder's changes so far are in the browser's storage.
    flush: () => mirror.flush(),
    files: () => [...files.nodes.keys()].filter((p) => mirror.watches(p)),
    // The frame buffer's size in pixels.
    frameSize: () => [width, height],
    // The voices sounding and those waiting for the sound to be allowed.
    voices: () => sound.report(),
    // The sound output's state ('none', 'running', 'suspended').
    soundState: () => sound.state(),
  });
}

async function sharePicture(png, words) {
  const file = new File([png], 'tepora.png', { type: 'image/png' });
  if (navigator.canShare && navigator.canShare({ files: [file] })) {
    try {
      await navigator.share({ files: [file], text: words });
      return;
    } catch (e) {
      if (e.name === 'AbortError') return;  // the player closed the share sheet
    }
  }
  const link = document.createElement('a');
  link.href = URL.createObjectURL(file);
  link.download = 'tepora.png';
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 10000);
  if (words && navigator.clipboard) navigator.clipboard.writeText(words).catch(() => {});
}

window.tepora = page;
start().catch((e) => {
  console.error(e);
  say(`The game could not start: ${e.message}`);
});
