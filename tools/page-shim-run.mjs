// Runs the game's command-line module (build-web/tepora.wasm) through the
// browser page's own WASI shim (page/wasi.js) under Node, so that the page's
// file system in memory is tested against the real game: the data folder is
// read from disk into memory before the start, as the page loads it from
// IndexedDB, and every change the shim reports is written back at once.
//   node tools/page-shim-run.mjs MODULE.wasm [ARG]...
import { existsSync, mkdirSync, readdirSync, readFileSync, readSync, rmSync, statSync, writeFileSync, writeSync } from 'node:fs';
import { homedir } from 'node:os';
import { dirname, isAbsolute, join, resolve } from 'node:path';
import process from 'node:process';
import { blockingStdio } from './blocking-stdio.mjs';

// The page's shim is an ES module named .js with no package.json to say so: Node 18
// (Debian 12's) takes such a file for CommonJS, so it is imported from its text.
const shimSource = readFileSync(new URL('../page/wasi.js', import.meta.url));
const { ExitStatus, MemoryFiles, Wasi } = await import(
  `data:text/javascript;base64,${shimSource.toString('base64')}`);

const [modulePath, ...args] = process.argv.slice(2);

function dataFolder() {
  // The last one counts, as in the game.
  const i = args.findLastIndex((a) => a === '--data-dir' || a.startsWith('--data-dir='));
  if (i >= 0) return resolve(args[i].includes('=') ? args[i].slice(args[i].indexOf('=') + 1) : args[i + 1]);
  const xdg = process.env.XDG_DATA_HOME;
  return join(xdg && isAbsolute(xdg) ? xdg : join(homedir(), '.local', 'share'), 'tepora');
}

const folder = dataFolder();
const hasDataDir = args.some((a) => a === '--data-dir' || a.startsWith('--data-dir='));
// The module's default data folder is /tepora; without --data-dir it stands for the desktop's.
const inModule = hasDataDir ? folder : '/tepora';
const files = new MemoryFiles();
// A data folder path that is a file on disk is one in memory too (the game refuses it).
let onDisk = null;
try {
  onDisk = statSync(folder);
} catch {
  mkdirSync(folder, { recursive: true });
}
if (onDisk && !onDisk.isDirectory()) files.put(inModule, new Uint8Array(readFileSync(folder)));
else files.mkdirs(inModule);

function load(disk, path) {
  let entries = [];
  try {
    entries = readdirSync(disk, { withFileTypes: true });
  } catch {
    return;
  }
  for (const e of entries) {
    if (e.isDirectory()) {
      files.mkdirs(`${path}/${e.name}`);
      load(join(disk, e.name), `${path}/${e.name}`);
    } else if (e.isFile()) {
      files.put(`${path}/${e.name}`, new Uint8Array(readFileSync(join(disk, e.name))));
    }
  }
}
load(folder, inModule);
// The assets folder /assets is the module's assets/ beside it, as in the Node runner.
const assetsDir = resolve(process.env.TEPORA_WEB_ASSETS || join(dirname(modulePath), 'assets'));
if (existsSync(assetsDir)) {
  files.mkdirs('/assets');
  load(assetsDir, '/assets');
}

files.onChange = (path) => {
  if (path !== inModule && !path.startsWith(`${inModule}/`)) return;
  const disk = folder + path.slice(inModule.length);
  const node = files.get(path);
  if (!node) rmSync(disk, { recursive: true, force: true });
  else if (node.dir) mkdirSync(disk, { recursive: true });
  else {
    mkdirSync(dirname(disk), { recursive: true });
    writeFileSync(disk, node.data);
  }
  // A folder that moved takes its files along.
  if (node?.dir) for (const p of files.children(path)) files.onChange(p);
};

const stdio = blockingStdio();
const wasi = new Wasi({
  args: ['tepora', ...args],
  files,
  out: (fd, line) => writeSync(fd === 1 ? stdio.stdout : stdio.stderr, `${line}\n`),
  stdin: (max) => {
    const buffer = Buffer.alloc(Math.min(max, 65536));
    try {
      return buffer.subarray(0, readSync(stdio.stdin, buffer));
    } catch {
      return new Uint8Array(0);
    }
  },
});
const { instance } = await WebAssembly.instantiate(readFileSync(modulePath), { wasi_snapshot_preview1: wasi.imports() });
wasi.attach(instance.exports.memory);
try {
  instance.exports._start();
  process.exitCode = 0;
} catch (e) {
  if (!(e instanceof ExitStatus)) throw e;
  process.exitCode = e.code;
}
