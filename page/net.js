// The game's web requests through fetch, with its two time-outs: the connect
// time-out until the reply's headers are in, the whole-request time-out until
// its body is. A body is read no further than the request's cap. Outcomes wait
// in a queue that the page hands to the module between frames.

// The body of a reply, or null once it goes past maxBytes (the rest is not read).
async function readCapped(reply, maxBytes, control) {
  if (!reply.body) return new Uint8Array(0);
  const reader = reply.body.getReader();
  const parts = [];
  let size = 0;
  for (;;) {
    const { done, value } = await reader.read();
    if (done) break;
    size += value.length;
    if (size > maxBytes) {
      control.abort();
      return null;
    }
    parts.push(value);
  }
  const body = new Uint8Array(size);
  let at = 0;
  for (const p of parts) {
    body.set(p, at);
    at += p.length;
  }
  return body;
}

export class Requests {
  constructor() {
    this.underway = new Map();  // id -> AbortController
    this.outcomes = [];         // { id, status, tooLarge, text, body }
  }

  start(id, url, connectMs, totalMs, maxBytes) {
    const control = new AbortController();
    this.underway.set(id, control);
    let phase = 'connect';
    let timedOut = '';
    const connectTimer = setTimeout(() => {
      timedOut = `Connection timed out after ${connectMs} milliseconds`;
      control.abort();
    }, connectMs);
    const totalTimer = setTimeout(() => {
      timedOut = `Operation timed out after ${totalMs} milliseconds`;
      control.abort();
    }, totalMs);
    const finish = (status, text, body, tooLarge = false) => {
      clearTimeout(connectTimer);
      clearTimeout(totalTimer);
      if (!this.underway.has(id)) return;  // cancelled
      this.underway.delete(id);
      this.outcomes.push({ id, status, tooLarge, text, body });
    };
    fetch(url, { signal: control.signal, cache: 'no-store', credentials: 'omit', redirect: 'follow' })
      .then(async (reply) => {
        clearTimeout(connectTimer);
        phase = 'body';
        if (maxBytes === 0) {
          // A body that is not wanted (an upload's reply) is left unread.
          reply.body?.cancel().catch(() => {});
          return finish(reply.status, reply.statusText, new Uint8Array(0));
        }
        const body = await readCapped(reply, maxBytes, control);
        finish(reply.status, reply.statusText, body ?? new Uint8Array(0), body === null);
      })
      .catch((e) => {
        const cause = timedOut || (phase === 'connect' ? `Couldn't connect to server (${e.message})` : `Failure when receiving data from the peer (${e.message})`);
        finish(0, cause, new Uint8Array(0));
      });
  }

  cancel(id) {
    const control = this.underway.get(id);
    this.underway.delete(id);
    if (control) control.abort();
  }

  // The outcomes that arrived since the last call.
  take() {
    const list = this.outcomes;
    this.outcomes = [];
    return list;
  }
}
