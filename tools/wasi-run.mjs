// Runs the game's WebAssembly module under Node's WASI, as a command-line
// program: `node tools/wasi-run.mjs build-web/tepora.wasm --headless ...`.
// The module sees this machine's files under the same paths (the data folder
// given with --data-dir), standard input and output, and no clock of its own.
// Its default data folder /tepora is the desktop game's default folder here;
// its assets folder /assets is the module's assets/ beside it (the web build
// puts the picture pack there), or TEPORA_WEB_ASSETS when that is set.
import { existsSync, mkdirSync } from 'node:fs';
import { readFile } from 'node:fs/promises';
import { homedir } from 'node:os';
import { dirname, isAbsolute, join, resolve } from 'node:path';
import process from 'node:process';
import { blockingStdio } from './blocking-stdio.mjs';

const [modulePath, ...args] = process.argv.slice(2);
if (!modulePath) {
  process.stderr.write('usage: node tools/wasi-run.mjs MODULE.wasm [ARG]...\n');
  process.exit(2);
}

function defaultDataDir() {
  const xdg = process.env.XDG_DATA_HOME;
  return join(xdg && isAbsolute(xdg) ? xdg : join(homedir(), '.local', 'share'), 'tepora');
}

const preopens = { '/': '/' };
const assetsDir = resolve(process.env.TEPORA_WEB_ASSETS || join(dirname(modulePath), 'assets'));
if (existsSync(assetsDir)) preopens['/assets'] = assetsDir;
if (!args.some((a) => a === '--data-dir' || a.startsWith('--data-dir='))) {
  preopens['/tepora'] = defaultDataDir();
  mkdirSync(preopens['/tepora'], { recursive: true });
}

// WASI is marked experimental in this Node; its notice would only clutter standard error.
// It comes when node:wasi is loaded, so that waits until the notice has no listener.
process.removeAllListeners('warning');
const { WASI } = await import('node:wasi');

const wasi = new WASI({ version: 'preview1', args: ['tepora', ...args], env: {}, preopens, ...blockingStdio(), returnOnExit: true });
const module = await WebAssembly.compile(await readFile(modulePath));
// Node 18 (Debian 12's) offers only wasiImport; getImportObject() came with Node 19.
const imports = typeof wasi.getImportObject === 'function'
  ? wasi.getImportObject()
  : { wasi_snapshot_preview1: wasi.wasiImport };
const instance = await WebAssembly.instantiate(module, imports);
process.exitCode = wasi.start(instance);
