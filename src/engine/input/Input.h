#pragma once

#include <array>
#include <string>

#include "engine/base/Math.h"

namespace engine {

enum class Key { Escape, Backspace, Space, Return, Up, Down, Count };

// Parses a key name; false when unknown.
bool parseKey(const std::string& name, Key& out);

// The pointer and keys as the game sees them in the current frame. The
// platform sets the raw state between frames; beginFrame turns it into this
// frame's state and edges. Mouse, touch and the Space key all drive the
// primary pointer.
class Input {
public:
    // Platform side.
    void setPointerDown(bool down) { rawPointer_ = down; }
    // Pointer position in canvas units (origin at the centre, y up).
    void setPointerPosition(Vec2 p) { rawPos_ = p; }
    void setKeyDown(Key key, bool down) { rawKeys_[static_cast<int>(key)] = down; }
    // One more press of key since the last frame: the key going down, or (repeat) the
    // system's repeat of the held key. Editing keys act on each (see keyPresses); a key
    // that went down counts as down in the next frame even when it was let go and pressed
    // again before that frame could see it up.
    void addKeyPress(Key key, bool repeat);
    // Text typed since the last frame (goes to the focused input field).
    void addTypedText(const std::string& text) { rawTyped_ += text; }
    // Mouse wheel turned since the last frame, in notches; positive = away from the player (scroll up).
    void addWheel(float notches) { rawWheel_ += notches; }
    // Takes the raw state for the frame about to run.
    void beginFrame();
    // Hides the pointer from the game, from now until it is next released: a
    // press taken by a screen above the game (an advertisement) never pours.
    void withholdPointer();

    // Game side.
    bool pointerHeld() const { return held_; }
    bool pointerPressed() const { return held_ && !wasHeld_; }
    bool pointerReleased() const { return !held_ && wasHeld_; }
    // The pointer went down in this frame, also when it is withheld from the game
    // (what layers above the game, such as an advertisement, answer to).
    bool screenPressed() const { return down_ && !wasDown_; }
    Vec2 pointerPosition() const { return pos_; }
    bool keyHeld(Key key) const { return keys_[static_cast<int>(key)]; }
    bool keyDown(Key key) const {
        const int i = static_cast<int>(key);
        return (keys_[i] && !prevKeys_[i]) || downs_[i] > 0;
    }
    bool keyUp(Key key) const { return !keys_[static_cast<int>(key)] && prevKeys_[static_cast<int>(key)]; }
    // Presses of key in this frame, repeats of a held key included; at least 1 when the
    // key went down in this frame.
    int keyPresses(Key key) const { return presses_[static_cast<int>(key)]; }
    const std::string& typedText() const { return typed_; }
    // Wheel notches turned in this frame (see addWheel).
    float wheel() const { return wheel_; }
    // Whether touches act as the primary mouse button (on by default); the
    // platform's input reads it for each touch.
    bool touchesAsMouse = true;

private:
    static constexpr int kKeys = static_cast<int>(Key::Count);
    bool rawPointer_ = false;
    Vec2 rawPos_{};
    std::array<bool, kKeys> rawKeys_{};
    std::array<int, kKeys> rawPresses_{};
    std::array<int, kKeys> rawDowns_{};
    std::string rawTyped_;
    float rawWheel_ = 0;

    bool held_ = false, wasHeld_ = false;
    bool down_ = false, wasDown_ = false;  // as the screen sees it
    bool withheld_ = false;
    Vec2 pos_{};
    std::array<bool, kKeys> keys_{}, prevKeys_{};
    std::array<int, kKeys> presses_{};
    std::array<int, kKeys> downs_{};
    std::string typed_;
    float wheel_ = 0;
};

}  // namespace engine
