// The game's sounds through WebAudio. Browsers let a page sound only after the
// player's first touch, click or key. Voices asked for before that are kept and
// started on the unlock where they would be by then: a loop (the pour sound,
// started silent at load) plays on; a one-shot that would have ended is dropped.

const RATE = 44100;

export class Sound {
  constructor() {
    this.context = null;
    this.clips = new Map();    // id -> Float32Array samples, then AudioBuffer
    this.voices = new Map();   // id -> { source, gain, clip, loop }
    this.waiting = new Map();  // id -> { clip, volume, loop, askedMs }: asked for before the unlock
    this.hidden = false;       // the page is out of sight: the output stays suspended
  }

  // Call from a touch, click or key handler: opens the sound output.
  unlock() {
    if (!this.context) {
      const Context = window.AudioContext || window.webkitAudioContext;
      if (!Context) return;
      this.context = new Context();
      this.context.onstatechange = () => this.startWaiting();
    }
    if (this.context.state === 'suspended' && !this.hidden) this.context.resume().catch(() => {});
    this.startWaiting();
  }

  // The page went out of sight or came back: the output stops where it is and goes on from
  // there (the game is frozen meanwhile, so its sounds wait with it).
  setHidden(hidden) {
    this.hidden = hidden;
    if (!this.context) return;
    if (hidden) this.context.suspend().catch(() => {});
    else this.context.resume().catch(() => {});
  }

  // The sound output's state: 'none' before the first touch, else the AudioContext's.
  state() {
    return this.context ? this.context.state : 'none';
  }

  running() {
    return this.context !== null && this.context.state === 'running';
  }

  // A clip of mono 16-bit samples at 44.1 kHz, copied out of the module's memory.
  addClip(id, int16) {
    const samples = new Float32Array(int16.length);
    for (let i = 0; i < int16.length; i++) samples[i] = int16[i] / 32768;
    this.clips.set(id, samples);
  }

  buffer(id) {
    let clip = this.clips.get(id);
    if (clip instanceof Float32Array) {
      const b = this.context.createBuffer(1, clip.length, RATE);
      b.copyToChannel(clip, 0);
      this.clips.set(id, b);
      clip = b;
    }
    return clip;
  }

  seconds(id) {
    return this.clips.get(id).length / RATE;
  }

  start(voice, clip, volume, loop) {
    if (!this.clips.has(clip)) return;
    if (this.running()) {
      this.play(voice, clip, volume, loop !== 0, 0);
      return;
    }
    const now = performance.now();
    // One-shots that are over would never sound: they do not pile up while the page stays silent.
    for (const [id, v] of this.waiting) if (!v.loop && (now - v.askedMs) / 1000 >= this.seconds(v.clip)) this.waiting.delete(id);
    this.waiting.set(voice, { clip, volume, loop: loop !== 0, askedMs: now });
  }

  // Starts a voice at an offset (seconds) into its clip.
  play(voice, clip, volume, loop, offset) {
    const source = this.context.createBufferSource();
    source.buffer = this.buffer(clip);
    source.loop = loop;
    const gain = this.context.createGain();
    gain.gain.value = volume;
    source.connect(gain).connect(this.context.destination);
    source.onended = () => this.voices.delete(voice);
    source.start(0, offset);
    this.voices.set(voice, { source, gain, clip, loop });
  }

  // The voices asked for before the sound could start, where they would be now.
  startWaiting() {
    if (!this.running() || this.waiting.size === 0) return;
    const now = performance.now();
    for (const [voice, v] of this.waiting) {
      const length = this.seconds(v.clip);
      const elapsed = Math.max(0, (now - v.askedMs) / 1000);
      if (v.loop && length > 0) this.play(voice, v.clip, v.volume, true, elapsed % length);
      else if (elapsed < length) this.play(voice, v.clip, v.volume, false, elapsed);
    }
    this.waiting.clear();
  }

  volume(voice, volume) {
    const v = this.voices.get(voice) ?? this.waiting.get(voice);
    if (!v) return;
    if (v.gain) v.gain.gain.value = volume;
    else v.volume = volume;
  }

  stop(voice) {
    this.waiting.delete(voice);
    const v = this.voices.get(voice);
    if (!v) return;
    this.voices.delete(voice);
    v.source.stop();
  }

  // What sounds and what waits, for tests: [{ voice, clip, loop, volume, waiting }].
  report() {
    const sounding = [...this.voices].map(([voice, v]) => ({ voice, clip: v.clip, loop: v.loop, volume: v.gain.gain.value, waiting: false }));
    const waiting = [...this.waiting].map(([voice, v]) => ({ voice, clip: v.clip, loop: v.loop, volume: v.volume, waiting: true }));
    return [...sounding, ...waiting];
  }
}
