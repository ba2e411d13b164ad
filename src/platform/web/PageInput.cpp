/*
 * Turns the page's pointer and key events into engine input without losing short taps. Events set
 * the state at once, except a release that follows its press within the same frame, which waits
 * for afterFrame. That call must follow each frame, or later releases would be held back too.
 */
#include "platform/web/PageInput.h"

#include <algorithm>

#include "platform/web/PageFrame.h"

namespace platform::web {

void PageInput::setFrameSize(int width, int height) {
    // At least 1 x 1, as frameToCanvas divides by a scale made from this size.
    width_ = static_cast<float>(std::max(1, width));
    height_ = static_cast<float>(std::max(1, height));
}

void PageInput::pointer(Pointer kind, float x, float y) {
    input_.setPointerPosition(frameToCanvas(width_, height_, x, y));
    if (kind == Pointer::Down) {
        pressedNow_ = true;
        // A new press cancels a waiting release: down, up, down within one frame ends held.
        releaseLater_ = false;
        input_.setPointerDown(true);
    } else if (kind == Pointer::Up) {
        if (pressedNow_) {
            releaseLater_ = true;  // the frame must see the press first
        } else {
            input_.setPointerDown(false);
        }
    }
}

void PageInput::key(engine::Key key, bool down) {
    auto i = static_cast<std::size_t>(key);
    if (down) {
        keyPressedNow_[i] = true;
        keyReleaseLater_[i] = false;
        input_.setKeyDown(key, true);
    } else if (keyPressedNow_[i]) {
        keyReleaseLater_[i] = true;
    } else {
        input_.setKeyDown(key, false);
    }
}

void PageInput::afterFrame() {
    pressedNow_ = false;
    if (releaseLater_) {
        releaseLater_ = false;
        input_.setPointerDown(false);
    }
    for (int i = 0; i < kKeys; ++i) {
        auto k = static_cast<std::size_t>(i);
        keyPressedNow_[k] = false;
        if (keyReleaseLater_[k]) {
            keyReleaseLater_[k] = false;
            input_.setKeyDown(static_cast<engine::Key>(i), false);
        }
    }
}

}  // namespace platform::web
