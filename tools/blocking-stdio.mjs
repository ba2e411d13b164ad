// Standard input, output and error for a WASI module run under Node.
// Node leaves piped standard streams non-blocking: a read then fails with EAGAIN
// as soon as the pipe is empty (the game took it for the end of its input), and
// a write as soon as the pipe is full (a reply over 64 KiB was cut and nothing
// after it came out). A descriptor of our own on the same pipe or terminal blocks
// as a program expects; regular files are kept as they are, at their offsets.
import { fstatSync, openSync } from 'node:fs';

function reopen(fd, path, flags) {
  try {
    return fstatSync(fd).isFile() ? fd : openSync(path, flags);
  } catch {
    return fd;  // a socket, or no /dev: keep the descriptor
  }
}

export function blockingStdio() {
  return {
    stdin: reopen(0, '/dev/stdin', 'r'),
    stdout: reopen(1, '/dev/stdout', 'a'),
    stderr: reopen(2, '/dev/stderr', 'a'),
  };
}
