/*
 * Translates SDL events into the engine's input. Positions of mouse and touch both end in
 * movePointer, which needs the letterbox to reach canvas units. Button and key changes go through
 * the latch, while wheel steps and typed text go straight to the input. Every event type listed in
 * handle returns true, even when its content is ignored; any other type returns false.
 */
#include "platform/sdl/SdlInput.h"

namespace platform::sdl {

// Leaves out untouched when it returns false, so a caller may read it only after true. The back
// key shares Escape, and the keypad's Enter shares Return.
bool mapKey(SDL_Keycode code, engine::Key& out) {
    switch (code) {
        case SDLK_ESCAPE: out = engine::Key::Escape; return true;
        case SDLK_AC_BACK: out = engine::Key::Escape; return true;
        case SDLK_BACKSPACE: out = engine::Key::Backspace; return true;
        case SDLK_SPACE: out = engine::Key::Space; return true;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: out = engine::Key::Return; return true;
        case SDLK_UP: out = engine::Key::Up; return true;
        case SDLK_DOWN: out = engine::Key::Down; return true;
        default: return false;
    }
}

void SdlInput::setWindowSize(float width, float height) {
    windowWidth_ = width;
    windowHeight_ = height;
}

void SdlInput::movePointer(float windowX, float windowY) { input_.setPointerPosition(box_.toCanvas(windowX, windowY)); }

bool SdlInput::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches arrive as finger events; SDL's mouse copies of them are skipped.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return true;
            // The position is set before the latch hears of the button, so that a press counts
            // where it happened and not at the pointer's previous place.
            movePointer(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            latch_.pointer(e.type == SDL_MOUSEBUTTONDOWN);
            return true;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
            movePointer(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            if (!input_.touchesAsMouse) return true;
            // Finger coordinates are fractions of the window: x 0.25 in a window 800 wide gives
            // 200. Until setWindowSize runs, the size is 1 by 1.
            movePointer(e.tfinger.x * windowWidth_, e.tfinger.y * windowHeight_);
            if (e.type != SDL_FINGERMOTION) latch_.pointer(e.type == SDL_FINGERDOWN);
            return true;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            engine::Key key;
            if (!mapKey(e.key.keysym.sym, key)) return true;
            // While typing, a space arrives as text; as a key it would also press the pointer.
            if (key == engine::Key::Space && e.type == SDL_KEYDOWN && typing_()) return true;
            // A held key's repeats count as presses (a held Backspace goes on deleting).
            if (e.type == SDL_KEYDOWN && e.key.repeat)
                latch_.repeat(key);
            else
                latch_.key(key, e.type == SDL_KEYDOWN);
            return true;
        }
        case SDL_MOUSEWHEEL: {
            float notches = static_cast<float>(e.wheel.y);
            // A flipped wheel reports its steps with the sign turned, so -1 is added as 1.
            input_.addWheel(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -notches : notches);
            return true;
        }
        case SDL_TEXTINPUT:
            input_.addTypedText(e.text.text);
            return true;
        default:
            return false;
    }
}

}  // namespace platform::sdl
