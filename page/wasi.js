// The WASI calls the game's module makes, for the browser: a file system in
// memory (one folder tree from "/"), standard output and error as lines, the
// command line, random bytes and the clocks. Only the calls the module uses.
// Paths under a watched folder are reported after each change, so that the
// page can keep them in lasting storage.

const E = { SUCCESS: 0, BADF: 8, EXIST: 20, INVAL: 28, IO: 29, ISDIR: 31, NOENT: 44, NOSYS: 52, NOTDIR: 54, NOTEMPTY: 55 };
const FILETYPE = { CHAR: 2, DIR: 3, FILE: 4 };
const OFLAGS = { CREAT: 1, DIRECTORY: 2, EXCL: 4, TRUNC: 8 };
const FDFLAGS_APPEND = 1;
const ALL_RIGHTS = 0x1fffffffn;

export class ExitStatus extends Error {
  constructor(code) {
    super(`exit ${code}`);
    this.code = code;
  }
}

// "/a/b/../c" -> "/a/c"; relative paths are taken from base.
export function joinPath(base, path) {
  const parts = [];
  for (const p of (path.startsWith('/') ? path : `${base}/${path}`).split('/')) {
    if (p === '' || p === '.') continue;
    if (p === '..') parts.pop();
    else parts.push(p);
  }
  return `/${parts.join('/')}`;
}

function parentOf(path) {
  const i = path.lastIndexOf('/');
  return i <= 0 ? '/' : path.slice(0, i);
}

// Files and folders by absolute path: { dir: true } or { data: Uint8Array }.
export class MemoryFiles {
  constructor() {
    this.nodes = new Map([['/', { dir: true }]]);
    this.onChange = () => {};
  }
  get(path) { return this.nodes.get(path); }
  mkdirs(path) {
    if (this.nodes.has(path)) return;
    this.mkdirs(parentOf(path));
    this.nodes.set(path, { dir: true });
  }
  // Puts a file there, making its folders (for loading, not reported).
  put(path, data) {
    this.mkdirs(parentOf(path));
    this.nodes.set(path, { data });
  }
  children(path) {
    const prefix = path === '/' ? '/' : `${path}/`;
    return [...this.nodes.keys()].filter((p) => p.startsWith(prefix) && p !== path);
  }
}

export class Wasi {
  // args: the command line; files: a MemoryFiles; out(fd, line): a line of standard output (1) or
  // error (2); stdin(max): up to max bytes of standard input, none at its end (the page has none).
  constructor({ args, files, out, stdin = () => new Uint8Array(0) }) {
    this.args = args;
    this.stdin = stdin;
    this.files = files;
    this.out = out;
    this.memory = null;
    this.fds = new Map([[3, { path: '/', preopen: true }]]);
    this.nextFd = 4;
    this.pending = { 1: '', 2: '' };
    this.decoder = new TextDecoder();
    this.encoder = new TextEncoder();
  }

  // The module's memory, once it is instantiated.
  attach(memory) { this.memory = memory; }

  view() { return new DataView(this.memory.buffer); }
  bytes(ptr, len) { return new Uint8Array(this.memory.buffer, ptr, len); }
  text(ptr, len) { return this.decoder.decode(this.bytes(ptr, len).slice()); }
  pathAt(fd, ptr, len) {
    const dir = this.fds.get(fd);
    if (!dir) return null;
    return joinPath(dir.path, this.text(ptr, len));
  }
  writeStrings(list, ptrsPtr, bufPtr) {
    const v = this.view();
    let at = bufPtr;
    list.forEach((s, i) => {
      const b = this.encoder.encode(`${s}\0`);
      this.bytes(at, b.length).set(b);
      v.setUint32(ptrsPtr + 4 * i, at, true);
      at += b.length;
    });
    return E.SUCCESS;
  }
  sizes(list, countPtr, sizePtr) {
    const v = this.view();
    v.setUint32(countPtr, list.length, true);
    v.setUint32(sizePtr, list.reduce((n, s) => n + this.encoder.encode(s).length + 1, 0), true);
    return E.SUCCESS;
  }
  emit(fd, chunk) {
    this.pending[fd] += chunk;
    let nl;
    while ((nl = this.pending[fd].indexOf('\n')) >= 0) {
      this.out(fd, this.pending[fd].slice(0, nl));
      this.pending[fd] = this.pending[fd].slice(nl + 1);
    }
  }
  changed(path) { this.files.onChange(path); }

  imports() {
    const calls = {
      args_sizes_get: (c, s) => this.sizes(this.args, c, s),
      args_get: (p, b) => this.writeStrings(this.args, p, b),
      environ_sizes_get: (c, s) => this.sizes([], c, s),
      environ_get: () => E.SUCCESS,
      random_get: (ptr, len) => {
        for (let at = 0; at < len; at += 65536) crypto.getRandomValues(this.bytes(ptr + at, Math.min(65536, len - at)));
        return E.SUCCESS;
      },
      clock_time_get: (id, _precision, out) => {
        const ns = id === 0 ? BigInt(Date.now()) * 1000000n : BigInt(Math.round(performance.now() * 1e6));
        this.view().setBigUint64(out, ns, true);
        return E.SUCCESS;
      },
      clock_res_get: (_id, out) => {
        this.view().setBigUint64(out, 1000n, true);
        return E.SUCCESS;
      },
      proc_exit: (code) => {
        throw new ExitStatus(code);
      },
      sched_yield: () => E.SUCCESS,
      fd_prestat_get: (fd, buf) => {
        const f = this.fds.get(fd);
        if (!f || !f.preopen) return E.BADF;
        const v = this.view();
        v.setUint8(buf, 0);
        v.setUint32(buf + 4, this.encoder.encode(f.path).length, true);
        return E.SUCCESS;
      },
      fd_prestat_dir_name: (fd, ptr, len) => {
        const f = this.fds.get(fd);
        if (!f || !f.preopen) return E.BADF;
        this.bytes(ptr, len).set(this.encoder.encode(f.path).slice(0, len));
        return E.SUCCESS;
      },
      fd_fdstat_get: (fd, buf) => {
        const v = this.view();
        let type = FILETYPE.CHAR;
        if (fd > 2) {
          const f = this.fds.get(fd);
          if (!f) return E.BADF;
          type = this.files.get(f.path)?.dir ? FILETYPE.DIR : FILETYPE.FILE;
        }
        v.setUint8(buf, type);
        v.setUint16(buf + 2, 0, true);
        v.setBigUint64(buf + 8, ALL_RIGHTS, true);
        v.setBigUint64(buf + 16, ALL_RIGHTS, true);
        return E.SUCCESS;
      },
      fd_fdstat_set_flags: (fd) => (fd <= 2 || this.fds.has(fd) ? E.SUCCESS : E.BADF),
      fd_filestat_get: (fd, buf) => {
        const f = this.fds.get(fd);
        if (!f) return fd <= 2 ? this.filestat(buf, { char: true }) : E.BADF;
        return this.filestat(buf, this.files.get(f.path));
      },
      path_filestat_get: (fd, _flags, ptr, len, buf) => {
        const path = this.pathAt(fd, ptr, len);
        if (path === null) return E.BADF;
        const node = this.files.get(path);
        return node ? this.filestat(buf, node) : E.NOENT;
      },
      path_open: (dirFd, _dirFlags, ptr, len, oflags, _rb, _ri, fdflags, fdOut) => {
        const path = this.pathAt(dirFd, ptr, len);
        if (path === null) return E.BADF;
        let node = this.files.get(path);
        if (node && oflags & OFLAGS.CREAT && oflags & OFLAGS.EXCL) return E.EXIST;
        if (!node) {
          if (!(oflags & OFLAGS.CREAT)) return E.NOENT;
          if (!this.files.get(parentOf(path))?.dir) return E.NOENT;
          node = { data: new Uint8Array(0) };
          this.files.nodes.set(path, node);
        }
        if (oflags & OFLAGS.DIRECTORY && !node.dir) return E.NOTDIR;
        const entry = { path, pos: 0, append: (fdflags & FDFLAGS_APPEND) !== 0, dirty: false };
        if (!node.dir && oflags & OFLAGS.TRUNC) {
          node.data = new Uint8Array(0);
          entry.dirty = true;
        }
        const fd = this.nextFd++;
        this.fds.set(fd, entry);
        this.view().setUint32(fdOut, fd, true);
        return E.SUCCESS;
      },
      fd_close: (fd) => {
        const f = this.fds.get(fd);
        if (!f || f.preopen) return fd <= 2 ? E.SUCCESS : E.BADF;
        this.fds.delete(fd);
        if (f.dirty) this.changed(f.path);
        return E.SUCCESS;
      },
      fd_read: (fd, iovs, count, nread) => {
        const v = this.view();
        if (fd === 0) return this.readStdin(iovs, count, nread);
        const f = this.fds.get(fd);
        const node = f && this.files.get(f.path);
        if (!node) return E.BADF;
        if (node.dir) return E.ISDIR;
        let total = 0;
        for (let i = 0; i < count; i++) {
          const buf = v.getUint32(iovs + 8 * i, true);
          const len = v.getUint32(iovs + 8 * i + 4, true);
          const chunk = node.data.subarray(f.pos, f.pos + len);
          this.bytes(buf, chunk.length).set(chunk);
          f.pos += chunk.length;
          total += chunk.length;
          if (chunk.length < len) break;
        }
        v.setUint32(nread, total, true);
        return E.SUCCESS;
      },
      fd_write: (fd, iovs, count, nwritten) => {
        const v = this.view();
        const chunks = [];
        for (let i = 0; i < count; i++) {
          chunks.push(this.bytes(v.getUint32(iovs + 8 * i, true), v.getUint32(iovs + 8 * i + 4, true)).slice());
        }
        const total = chunks.reduce((n, c) => n + c.length, 0);
        if (fd === 1 || fd === 2) {
          for (const c of chunks) this.emit(fd, this.decoder.decode(c, { stream: true }));
        } else {
          const f = this.fds.get(fd);
          const node = f && this.files.get(f.path);
          if (!node) return E.BADF;
          if (node.dir) return E.ISDIR;
          if (f.append) f.pos = node.data.length;
          const end = f.pos + total;
          if (end > node.data.length) {
            const grown = new Uint8Array(Math.max(end, node.data.length * 2));
            grown.set(node.data);
            node.data = grown.subarray(0, end);
          }
          for (const c of chunks) {
            node.data.set(c, f.pos);
            f.pos += c.length;
          }
          f.dirty = true;
        }
        v.setUint32(nwritten, total, true);
        return E.SUCCESS;
      },
      fd_seek: (fd, offset, whence, out) => {
        const f = this.fds.get(fd);
        const node = f && this.files.get(f.path);
        if (!node || node.dir) return E.BADF;
        const base = whence === 0 ? 0 : whence === 1 ? f.pos : node.data.length;
        const pos = base + Number(offset);
        if (pos < 0) return E.INVAL;
        f.pos = pos;
        this.view().setBigUint64(out, BigInt(pos), true);
        return E.SUCCESS;
      },
      fd_tell: (fd, out) => {
        const f = this.fds.get(fd);
        if (!f) return E.BADF;
        this.view().setBigUint64(out, BigInt(f.pos), true);
        return E.SUCCESS;
      },
      fd_sync: () => E.SUCCESS,
      fd_datasync: () => E.SUCCESS,
      path_create_directory: (fd, ptr, len) => {
        const path = this.pathAt(fd, ptr, len);
        if (path === null) return E.BADF;
        if (this.files.get(path)) return E.EXIST;
        if (!this.files.get(parentOf(path))?.dir) return E.NOENT;
        this.files.nodes.set(path, { dir: true });
        this.changed(path);
        return E.SUCCESS;
      },
      path_unlink_file: (fd, ptr, len) => {
        const path = this.pathAt(fd, ptr, len);
        if (path === null) return E.BADF;
        const node = this.files.get(path);
        if (!node) return E.NOENT;
        if (node.dir) return E.ISDIR;
        this.files.nodes.delete(path);
        this.changed(path);
        return E.SUCCESS;
      },
      path_remove_directory: (fd, ptr, len) => {
        const path = this.pathAt(fd, ptr, len);
        if (path === null) return E.BADF;
        const node = this.files.get(path);
        if (!node) return E.NOENT;
        if (!node.dir) return E.NOTDIR;
        if (this.files.children(path).length) return E.NOTEMPTY;
        this.files.nodes.delete(path);
        this.changed(path);
        return E.SUCCESS;
      },
      path_rename: (fromFd, fromPtr, fromLen, toFd, toPtr, toLen) => {
        const from = this.pathAt(fromFd, fromPtr, fromLen);
        const to = this.pathAt(toFd, toPtr, toLen);
        if (from === null || to === null) return E.BADF;
        const node = this.files.get(from);
        if (!node) return E.NOENT;
        if (!this.files.get(parentOf(to))?.dir) return E.NOENT;
        const target = this.files.get(to);
        if (target?.dir && !node.dir) return E.ISDIR;
        if (node.dir) {
          if (target && !target.dir) return E.NOTDIR;
          if (target && this.files.children(to).length) return E.NOTEMPTY;
          for (const p of this.files.children(from)) {
            this.files.nodes.set(to + p.slice(from.length), this.files.nodes.get(p));
            this.files.nodes.delete(p);
          }
        }
        this.files.nodes.delete(from);
        this.files.nodes.set(to, node);
        this.changed(from);
        this.changed(to);
        return E.SUCCESS;
      },
    };
    // A call this list lacks answers "not supported" instead of failing the start.
    return new Proxy(calls, {
      get: (target, name) => target[name] ?? (() => E.NOSYS),
    });
  }

  readStdin(iovs, count, nread) {
    const v = this.view();
    let total = 0;
    if (count > 0) {
      const chunk = this.stdin(v.getUint32(iovs + 4, true));
      this.bytes(v.getUint32(iovs, true), chunk.length).set(chunk);
      total = chunk.length;
    }
    v.setUint32(nread, total, true);
    return E.SUCCESS;
  }

  filestat(buf, node) {
    const v = this.view();
    for (let i = 0; i < 64; i += 8) v.setBigUint64(buf + i, 0n, true);
    v.setUint8(buf + 16, node.char ? FILETYPE.CHAR : node.dir ? FILETYPE.DIR : FILETYPE.FILE);
    v.setBigUint64(buf + 24, 1n, true);
    v.setBigUint64(buf + 32, BigInt(node.data ? node.data.length : 0), true);
    return E.SUCCESS;
  }
}
