// The game's sounds through WebAudio. Browsers let a page sound only after the
// player's first touch, click or key: until then voices are not started.

export class Sound {
  constructor() {
    this.context = null;
    this.clips = new Map();   // id -> Float32Array samples, then AudioBuffer
    this.voices = new Map();  // id -> { source, gain }
  }

  // Call from a touch, click or key handler: opens the sound output.
  unlock() {
    if (!this.context) {
      const Context = window.AudioContext || window.webkitAudioContext;
      if (!Context) return;
      this.context = new Context();
    }
    if (this.context.state === 'suspended') this.context.resume();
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
      const b = this.context.createBuffer(1, clip.length, 44100);
      b.copyToChannel(clip, 0);
      this.clips.set(id, b);
      clip = b;
    }
    return clip;
  }

  start(voice, clip, volume, loop) {
    if (!this.context || this.context.state !== 'running' || !this.clips.has(clip)) return;
    const source = this.context.createBufferSource();
    source.buffer = this.buffer(clip);
    source.loop = loop !== 0;
    const gain = this.context.createGain();
    gain.gain.value = volume;
    source.connect(gain).connect(this.context.destination);
    source.onended = () => this.voices.delete(voice);
    source.start();
    this.voices.set(voice, { source, gain });
  }

  volume(voice, volume) {
    const v = this.voices.get(voice);
    if (v) v.gain.gain.value = volume;
  }

  stop(voice) {
    const v = this.voices.get(voice);
    if (!v) return;
    this.voices.delete(voice);
    v.source.stop();
  }
}
