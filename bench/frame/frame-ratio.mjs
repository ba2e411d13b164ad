// The browser's frame against the desktop's: the game scene mid-pour at 800 x 1280,
// a game step and a software render per frame, timed by tepora-pour-frames built
// natively and as WebAssembly. The module runs under Node's WASI and in headless
// Chromium (through the page's own WASI shim); the page's presenting of a frame
// (the frame buffer put on the canvas) is timed in the real page in Chromium at
// 800 x 1280. Each measurement runs RUNS times (default 3) of FRAMES frames (default
// 600); the median of the runs' medians is reported, and the module's frame as a
// multiple of the native one.
//   node bench/frame/frame-ratio.mjs BUILD_BENCH BUILD_WEB [SCORES_BIN]
// Without Chromium or tepora-scores the Chromium rows are skipped.
import { spawnSync } from 'node:child_process';
import { cpSync, existsSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import process from 'node:process';
import { fileURLToPath } from 'node:url';
import { Browser, closeAll, findChromium, sleep, startScores } from '../../tests/browser/chromium.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const root = resolve(here, '..', '..');
const [buildBench = join(root, 'build-bench'), buildWeb = join(root, 'build-web'), scoresBin = join(root, 'build', 'tepora-scores')] =
  process.argv.slice(2);
const RUNS = Number(process.env.RUNS ?? 3);
const FRAMES = String(process.env.FRAMES ?? 600);
const native = join(buildBench, 'tepora-pour-frames');
const wasm = join(buildWeb, 'tepora-pour-frames.wasm');
const site = join(buildWeb, 'site');

const median = (a) => a.slice().sort((x, y) => x - y)[Math.floor(a.length / 2)];
const fmt = (us) => `${Math.round(us).toLocaleString('en')} µs`;

// Runs a timer and reads its line. Node has been seen to crash now and then at the exit of a
// WASI module that used much memory (after its output): such a run is made once more.
function runProgram(command, args, env = {}) {
  let failure = '';
  for (let attempt = 0; attempt < 2; attempt++) {
    const r = spawnSync(command, args, { encoding: 'utf8', env: { ...process.env, ...env }, maxBuffer: 1 << 20 });
    const line = r.stdout.trim().split('\n').pop();
    if (r.status === 0 && line?.startsWith('{')) return JSON.parse(line);
    failure = `${command} ${args.join(' ')} failed (${r.status ?? r.signal}): ${r.stderr}`;
  }
  throw new Error(failure);
}

// Each part's figure (the median, or the middle half's mean) over the runs, as the runs'
// median, and the hash of each run's frames.
function summary(runs, figure = 'median') {
  const part = (name) => median(runs.map((r) => r[name][figure]));
  return { step: part('step_us'), render: part('render_us'), frame: part('frame_us'), hashes: [...new Set(runs.map((r) => r.frames_hash))] };
}

function report(name, s, base) {
  const ratio = base ? `  = ${(s.frame / base.frame).toFixed(2)}x native (render ${(s.render / base.render).toFixed(2)}x)` : '';
  console.log(`${name.padEnd(24)} frame ${fmt(s.frame).padStart(9)}  step ${fmt(s.step).padStart(8)}  render ${fmt(s.render).padStart(9)}${ratio}`);
}

// The module's frames in Chromium, and the page's presenting at 800 x 1280.
async function inChromium(chromium) {
  const work = mkdtempSync(join(tmpdir(), 'tepora-frame-'));
  // The page's folder with the timer's module beside it, so that one origin serves both.
  const webRoot = join(work, 'site');
  cpSync(site, webRoot, { recursive: true });
  cpSync(wasm, join(webRoot, 'tepora-pour-frames.wasm'));
  const scores = await startScores(scoresBin, webRoot, work);
  const browser = new Browser(chromium, join(work, 'profile'));
  try {
    // The timer first, before the page's service worker is there to answer fetches.
    const tab = await browser.open(`${scores.url}wasi.js`, 800, 1280, false);
    await tab.waitFor('document.readyState === "complete"', 10000, 'a page of the origin');
    const module = [];
    for (let i = 0; i < RUNS; i++) {
      const line = await tab.eval(`(async () => {
        const { ExitStatus, MemoryFiles, Wasi } = await import('./wasi.js');
        const files = new MemoryFiles();
        files.put('/assets/tepora.pack', new Uint8Array(await (await fetch('assets/tepora.pack')).arrayBuffer()));
        const out = [];
        const wasi = new Wasi({ args: ['tepora-pour-frames', '${FRAMES}'], files, out: (fd, l) => fd === 1 && out.push(l) });
        const { instance } = await WebAssembly.instantiateStreaming(fetch('tepora-pour-frames.wasm'), { wasi_snapshot_preview1: wasi.imports() });
        wasi.attach(instance.exports.memory);
        try { instance.exports._start(); } catch (e) { if (!(e instanceof ExitStatus)) throw e; }
        return out.pop();
      })()`);
      module.push(JSON.parse(line));
    }
    // The page itself: the home screen redraws every frame (its backdrop's tint swings).
    const page = await browser.open(scores.url, 800, 1280, false);
    await page.waitFor('window.tepora && window.tepora.frames > 60', 30000, 'the page\'s frames');
    const size = await page.eval('window.tepora.frameSize().join(" x ")');
    const present = [];
    for (let i = 0; i < RUNS; i++) {
      await page.eval('window.tepora.presentCostMs.length = 0');
      await sleep(2000);
      const sorted = await page.eval('window.tepora.presentCostMs.slice().sort((x, y) => x - y)');
      const middle = sorted.slice(Math.floor(sorted.length / 4), Math.max(1, sorted.length - Math.floor(sorted.length / 4)));
      present.push({ median: sorted[Math.floor(sorted.length / 2)] * 1000, mean: (1000 * middle.reduce((a, b) => a + b, 0)) / middle.length });
    }
    return { module: summary(module), moduleMean: summary(module, 'middle_mean'), present: median(present.map((p) => p.median)), presentMean: median(present.map((p) => p.mean)), size };
  } finally {
    await closeAll(browser, scores, work);
  }
}

async function main() {
  if (!existsSync(native) || !existsSync(wasm)) {
    console.log(`frame-ratio: needs ${native} and ${wasm} (make build-bench; cmake --build build-web --target tepora-pour-frames)`);
    return 1;
  }
  console.log(`the game scene mid-pour at 800 x 1280, ${FRAMES} frames a run, median of ${RUNS} runs' medians`);
  // Native and Node runs take turns, so that a change in the shared machine's load
  // falls on both alike.
  const nativeRuns = [];
  const nodeRuns = [];
  const data = mkdtempSync(join(tmpdir(), 'tepora-frame-data-'));
  try {
    for (let i = 0; i < RUNS; i++) {
      nativeRuns.push(runProgram(native, [FRAMES]));
      nodeRuns.push(runProgram(process.execPath, [join(root, 'tools', 'wasi-run.mjs'), wasm, FRAMES],
        { TEPORA_WEB_ASSETS: join(site, 'assets'), XDG_DATA_HOME: data }));
    }
  } finally {
    rmSync(data, { recursive: true, force: true });
  }
  const base = summary(nativeRuns);
  const node = summary(nodeRuns);
  report('native', base);
  report(`module, Node ${process.version}`, node, base);
  if (JSON.stringify(node.hashes) !== JSON.stringify(base.hashes))
    console.log(`  the module's frames differ from the native ones: native ${base.hashes.join(',')}, module ${node.hashes.join(',')}`);
  const chromium = findChromium();
  if (!chromium || !existsSync(scoresBin) || !existsSync(join(site, 'index.html'))) {
    console.log('module in Chromium: skipped (no Chromium, tepora-scores or page folder)');
    return 0;
  }
  const c = await inChromium(chromium);
  report('module, Chromium', c.module, base);
  if (JSON.stringify(c.module.hashes) !== JSON.stringify(base.hashes))
    console.log(`  the module's frames differ from the native ones: native ${base.hashes.join(',')}, module ${c.module.hashes.join(',')}`);
  // Chromium's clock counts in steps of 0.1 ms: the middle half's mean shows what the steps hide.
  report('  (middle half\'s mean)', c.moduleMean, base);
  console.log(`page presenting          ${fmt(c.present).padStart(9)} a frame at ${c.size} (putImageData; middle half's mean ${fmt(c.presentMean)})`);
  const all = c.moduleMean.frame + c.presentMean;
  console.log(`page frame in all        ${fmt(all).padStart(9)}  = ${(all / base.frame).toFixed(2)}x native (middle half's means)`);
  return 0;
}

main().then((code) => process.exit(code), (e) => {
  console.log(`frame-ratio: ${e.stack ?? e}`);
  process.exit(1);
});
