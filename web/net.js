// The game's web requests through fetch, with its two time-outs: the connect
// time-out until the reply's headers are in, the whole-request time-out until
// its body is. Outcomes wait in a queue that the page hands to the module
// between frames.

export class Requests {
  constructor() {
    this.underway = new Map();  // id -> AbortController
    this.outcomes = [];         // { id, status, text, body }
  }

  start(id, url, connectMs, totalMs) {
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
    const finish = (status, text, body) => {
      clearTimeout(connectTimer);
      clearTimeout(totalTimer);
      if (!this.underway.has(id)) return;  // cancelled
      this.underway.delete(id);
      this.outcomes.push({ id, status, text, body });
    };
    fetch(url, { signal: control.signal, cache: 'no-store', credentials: 'omit', redirect: 'follow' })
      .then(async (reply) => {
        clearTimeout(connectTimer);
        phase = 'body';
        const body = new Uint8Array(await reply.arrayBuffer());
        finish(reply.status, reply.statusText, body);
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
