#pragma once

#include "engine/input/Input.h"
#include "engine/input/QuickPressLatch.h"

namespace platform::browser {

// Turns the page's pointer, key and text events into the engine's raw input.
// One pointer drives the primary pointer (the page passes the mouse and the
// first finger only); points come in frame-buffer pixels and are mapped into
// canvas units through the letterbox of the frame's size. A press and release
// that both arrive between two frames still count: the release waits a frame.
class PageInput {
public:
    enum class Pointer { Move = 0, Down = 1, Up = 2 };

    explicit PageInput(engine::Input& input) : input_(input), latch_(input) {}

    // The size of the frame the points are given in.
    void setFrameSize(int width, int height);
    // A pointer event at a point of the frame (top left origin, y down).
    void pointer(Pointer kind, float x, float y);
    // A key of the game went down or up.
    void key(engine::Key key, bool down) { latch_.key(key, down); }
    // The system repeated a held key (editing keys act on each repeat).
    void repeat(engine::Key key) { latch_.repeat(key); }
    // The wheel turned by notches (positive = away from the player, scrolling up).
    void wheel(float notches) { input_.addWheel(notches); }
    // Text typed into the page's text entry.
    void typed(const std::string& text) { input_.addTypedText(text); }
    // Call after each frame: applies releases held back for one frame.
    void afterFrame() { latch_.afterFrame(); }

private:
    engine::Input& input_;
    float width_ = 800, height_ = 1280;
    engine::QuickPressLatch latch_;
};

}  // namespace platform::browser
