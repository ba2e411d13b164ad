#pragma once

#include <array>

#include "engine/input/Input.h"

namespace engine {

// Feeds a platform's pointer and key events into Input so that a press and its
// release that both arrive between two frames still count: the frame sees the
// press, and the release is applied after it. Shared by the window's and the
// page's input backends.
class QuickPressLatch {
public:
    explicit QuickPressLatch(Input& input) : input_(input) {}

    // The primary pointer went down or up.
    void pointer(bool down);
    // A key went down or up.
    void key(Key key, bool down);
    // The system repeated a held key: counts as one more press of it.
    void repeat(Key key) { input_.addKeyPress(key, true); }
    // Call after each frame: applies the releases held back for it.
    void afterFrame();

private:
    static constexpr int kKeys = static_cast<int>(Key::Count);
    Input& input_;
    bool pointerPressedNow_ = false;  // went down since the last frame
    bool pointerReleaseLater_ = false;
    std::array<bool, kKeys> keyPressedNow_{};
    std::array<bool, kKeys> keyReleaseLater_{};
};

}  // namespace engine
