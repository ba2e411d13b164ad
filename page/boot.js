// The page's first steps: fetches the module and the picture pack at once (the
// module compiles while it streams in; for the demo the demo pictures' pack too),
// shows how far the fetching has come in bytes of the total and what the page is
// doing, and registers the service worker once the game runs, so that it never
// competes with the first fetches.

// The sizes of each large file, written when the page's folder is staged
// (tools/finish-site): [its bytes, its .br copy's, its .gz copy's] (0: no such
// copy). A reply's body comes decoded, so its bytes are counted against the
// first, and shown as the share of what comes over the wire in its encoding.
const SIZES = {};
const COPY_OF = { br: 1, gzip: 2 };
// What a file takes over the wire in that encoding; the encoding most browsers get before the reply says.
const wireSize = (name, encoding = 'br') => SIZES[name]?.[COPY_OF[encoding] ?? 0] || SIZES[name]?.[0] || 0;
const MODULE_FILE = 'tepora-page.wasm';
const PACK_FILE = 'assets/tepora.pack';
const DEMO_PACK_FILE = 'assets/tepora-demo.pack';

const KB = 1024;
const kilobytes = (n) => Math.round(n / KB).toLocaleString('en');
// The status line follows the bytes at most this often (a pack comes in hundreds of pieces).
const SHOW_EVERY_MS = 50;

// What the page is doing, in the status line and its progress bar.
export class Progress {
  constructor(status, bar) {
    this.status = status;
    this.bar = bar;
    this.got = new Map();
    this.total = new Map();
    this.shownAt = -Infinity;
  }
  say(text) {
    this.status.textContent = text;
    this.status.hidden = !text;
    if (!text) this.bar.hidden = true;
  }
  // A step of work of so many: the status line and the bar show it.
  step(what, done, total) {
    this.status.textContent = `${what}: ${done} of ${total}`;
    this.status.hidden = false;
    this.bar.hidden = false;
    this.bar.max = total;
    this.bar.value = done;
    this.bar.setAttribute('aria-valuetext', `${Math.round((100 * done) / total)} %`);
  }
  // A file to come, of so many bytes (0: not known yet), so many of them over the wire;
  // its bytes are counted with arrived.
  expect(name, bytes, wire = bytes) {
    this.total.set(name, { bytes, wire });
    if (!this.got.has(name)) this.got.set(name, 0);
  }
  arrived(name, bytes) {
    this.got.set(name, (this.got.get(name) ?? 0) + bytes);
    const now = performance.now();
    if (now - this.shownAt < SHOW_EVERY_MS && !this.complete()) return;
    this.shownAt = now;
    this.show();
  }
  // Whether every file of known size has come whole.
  complete() {
    return [...this.total].every(([name, { bytes }]) => bytes > 0 && (this.got.get(name) ?? 0) >= bytes);
  }
  // Bytes over the wire so far and in all (those of a file of unknown size are counted as they come).
  show() {
    let got = 0;
    let total = 0;
    let known = true;
    for (const [name, { bytes, wire }] of this.total) {
      const arrived = this.got.get(name) ?? 0;
      known = known && bytes > 0;
      got += bytes > 0 ? Math.round(wire * Math.min(1, arrived / bytes)) : arrived;
      total += wire;
    }
    if (known && total > 0) {
      const share = Math.min(1, got / total);
      this.status.textContent = `Loading the game: ${kilobytes(got)} of ${kilobytes(total)} KB`;
      this.bar.hidden = false;
      this.bar.max = total;
      this.bar.value = Math.min(got, total);
      this.bar.setAttribute('aria-valuetext', `${Math.round(share * 100)} %`);
    } else {
      this.status.textContent = `Loading the game: ${kilobytes(got)} KB`;
    }
    this.status.hidden = false;
  }
}

// The reply's body as a stream that counts its bytes into progress as they come.
function counted(reply, name, progress) {
  const encoding = reply.headers.get('content-encoding') ?? 'identity';
  const length = Number(reply.headers.get('content-length')) || 0;
  if (SIZES[name]) progress.expect(name, SIZES[name][0], wireSize(name, encoding));
  else progress.expect(name, encoding === 'identity' ? length : 0);
  if (!reply.body) return reply;
  const reader = reply.body.getReader();
  const body = new ReadableStream({
    async pull(controller) {
      const { done, value } = await reader.read();
      if (done) {
        controller.close();
        return;
      }
      progress.arrived(name, value.byteLength);
      controller.enqueue(value);
    },
    cancel: (why) => reader.cancel(why),
  });
  return new Response(body, { status: reply.status, statusText: reply.statusText, headers: reply.headers });
}

async function fetchCounted(name, progress) {
  const reply = await fetch(name);
  if (!reply.ok) throw new Error(`${name}: ${reply.status} ${reply.statusText}`);
  return counted(reply, name, progress);
}

// The module, compiled while it arrives; from the whole bytes when the server
// does not call it application/wasm.
async function compileModule(progress) {
  const reply = await fetchCounted(MODULE_FILE, progress);
  if ((reply.headers.get('content-type') ?? '').startsWith('application/wasm')) {
    return WebAssembly.compileStreaming(reply);
  }
  return WebAssembly.compile(await reply.arrayBuffer());
}

// A picture pack's bytes; none when it cannot be had (the module says what it misses).
// Without the demo's pack (offline before it was ever fetched) the demo promotion stays hidden.
async function fetchPack(name, progress) {
  try {
    return new Uint8Array(await (await fetchCounted(name, progress)).arrayBuffer());
  } catch (e) {
    (name === DEMO_PACK_FILE ? console.warn : console.error)(`tepora: no picture pack ${name}: ${e.message}`);
    return null;
  }
}

// Fetches them all at once: resolves with the compiled module and the packs' bytes (or
// null each), the demo pictures' pack only when the demo asks for it.
export async function fetchGame(progress, { demo = false } = {}) {
  const names = demo ? [MODULE_FILE, PACK_FILE, DEMO_PACK_FILE] : [MODULE_FILE, PACK_FILE];
  // All are counted from the start, so that the total is the whole from the first byte on.
  for (const name of names) progress.expect(name, SIZES[name]?.[0] ?? 0, wireSize(name));
  const [module, pack, demoPack = null] = await Promise.all([
    compileModule(progress), ...names.slice(1).map((name) => fetchPack(name, progress))]);
  return { module, pack, demoPack };
}

// The browser's next task, without the delay nested timeouts get.
const nextTask = () => new Promise((resolve) => {
  const channel = new MessageChannel();
  channel.port1.onmessage = () => resolve();
  channel.port2.postMessage(0);
});

// Short enough that a slow phone, at four times this machine's time, still stays
// under 50 ms a task.
const SLICE_MS = 8;

// Has the module read its picture pack and make its sounds a slice at a time,
// giving the browser its turn between slices, so that the page never stops
// answering for long.
export async function unpackPictures(exports, progress) {
  if (!exports.tepora_prepare) return;
  let left = exports.tepora_prepare(SLICE_MS);
  const total = left + 1;
  while (left > 0) {
    progress.step('Unpacking the pictures and sounds', total - left, total);
    await nextTask();
    left = exports.tepora_prepare(SLICE_MS);
  }
  progress.say('Starting the game…');
}

// Offline starts after this visit (page/sw.js).
export function registerOfflineStart() {
  if (!('serviceWorker' in navigator) || location.protocol === 'file:') return;
  navigator.serviceWorker.register('sw.js').catch((e) => console.warn(`tepora: no offline start: ${e}`));
}
