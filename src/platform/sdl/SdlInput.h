#pragma once

#include <SDL.h>

#include <functional>

#include "engine/input/Input.h"
#include "engine/input/QuickPressLatch.h"
#include "render/Letterbox.h"

namespace platform::sdl {

// Turns SDL events into the engine's raw input: the left mouse button and
// touches (while the engine's touchesAsMouse is set) drive the primary pointer (Space does through the engine's keys),
// window points are mapped through the letterbox into canvas units, typed
// text goes to the focused field. A press and release that both arrive
// between two frames still count: the release waits for the next frame.
class SdlInput {
public:
    // typing() says whether a text field has the focus: Space is then only text.
    explicit SdlInput(engine::Input& input, std::function<bool()> typing = [] { return false; })
        : input_(input), typing_(std::move(typing)), latch_(input) {}

    // Where the canvas sits in the window (window units), for pointer positions.
    void setLetterbox(const render::Letterbox& box) { box_ = box; }
    // Window size in window units, for touch positions (given 0..1).
    void setWindowSize(float width, float height);
    // Reads one event; true when it was an input event.
    bool handle(const SDL_Event& event);
    // Call after each frame: applies releases held back for one frame.
    void afterFrame() { latch_.afterFrame(); }

private:
    void movePointer(float windowX, float windowY);

    engine::Input& input_;
    std::function<bool()> typing_;
    render::Letterbox box_;
    float windowWidth_ = 1, windowHeight_ = 1;
    engine::QuickPressLatch latch_;
};

// The engine key for an SDL key; false for keys the game does not use.
bool mapKey(SDL_Keycode code, engine::Key& out);

}  // namespace platform::sdl
