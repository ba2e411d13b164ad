// The page's keys, wheel and the browser's back button as the game's input.

// The game's keys by the browser's key names (the module's key numbers).
export const KEYS = { Escape: 0, Backspace: 1, ' ': 2, Enter: 3, ArrowUp: 4, ArrowDown: 5 };
const KEY_UP = 0;
const KEY_DOWN = 1;
const KEY_REPEAT = 2;
// Keys whose every repeat counts while held (a held Backspace goes on deleting).
const EDITING = new Set(['Backspace']);
// Wheel deltas per notch, by the event's deltaMode: pixels, lines, pages.
const PER_NOTCH = [100, 3, 1];

// Sends the game's keys from the whole page: typing() says whether the name field has the
// focus (Space is text there), before() runs first on every key (to allow sound).
export function forwardKeys(exports, { typing, before }) {
  for (const type of ['keydown', 'keyup']) {
    window.addEventListener(type, (e) => {
      before();
      const key = KEYS[e.key];
      if (key === undefined || (typing() && e.key === ' ')) return;
      e.preventDefault();
      if (type === 'keyup') exports.tepora_key(key, KEY_UP);
      else if (!e.repeat) exports.tepora_key(key, KEY_DOWN);
      else if (EDITING.has(e.key)) exports.tepora_key(key, KEY_REPEAT);
    });
  }
}

// One press of Backspace, for a phone keyboard's delete that sends no key of its own.
export function pressBackspace(exports) {
  exports.tepora_key(KEYS.Backspace, KEY_DOWN);
  setTimeout(() => exports.tepora_key(KEYS.Backspace, KEY_UP), 0);
}

// Turns the wheel over the canvas into the game's notches; pointAt(e) is the event's point
// in frame pixels (the game scrolls what the pointer is over).
export function forwardWheel(canvas, exports, pointAt) {
  canvas.addEventListener('wheel', (e) => {
    e.preventDefault();
    const notches = -e.deltaY / (PER_NOTCH[e.deltaMode] ?? 1);
    if (!Number.isFinite(notches) || notches === 0) return;
    exports.tepora_pointer(0, ...pointAt(e));
    exports.tepora_wheel(notches);
  }, { passive: false });
}

// While a game is on screen the page keeps one history entry of its own, so that the
// browser's back button (or a phone's back gesture) acts as the game's back key and
// brings the home screen back instead of leaving the page. On the home screen there is
// no entry: the browser's back leaves, as on any page.
export class BackButtonAsBackKey {
  constructor(pressBack) {
    this.pressBack = pressBack;
    this.entered = false;    // our entry is on top of the history
    this.leaving = false;    // we are taking it away ourselves
    window.addEventListener('popstate', () => this.popped());
  }

  // Call after each frame with whether the home screen is up.
  update(homeShown) {
    if (!homeShown && !this.entered) {
      history.pushState({ tepora: 'game' }, '');
      this.entered = true;
    } else if (homeShown && this.entered) {
      // The game went home by itself (its back key or button): the entry goes too.
      this.entered = false;
      this.leaving = true;
      history.back();
    }
  }

  popped() {
    if (this.leaving) {
      this.leaving = false;
      return;
    }
    if (!this.entered) return;
    this.entered = false;
    this.pressBack();
  }
}
