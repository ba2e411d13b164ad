/*
 * Holds a release back while its press is still unseen by a frame, and passes it to Input in
 * afterFrame.
 */
#include "engine/input/QuickPressLatch.h"

namespace engine {

void QuickPressLatch::pointer(bool down) {
    if (down) {
        pointerPressedNow_ = true;
        // A new press cancels the waiting release, so down, up, down before one frame leaves the
        // pointer held.
        pointerReleaseLater_ = false;
        input_.setPointerDown(true);
    } else if (pointerPressedNow_) {
        pointerReleaseLater_ = true;  // the frame must see the press first
    } else {
        input_.setPointerDown(false);
    }
}

void QuickPressLatch::key(Key key, bool down) {
    auto i = static_cast<std::size_t>(key);
    if (down) {
        keyPressedNow_[i] = true;
        input_.addKeyPress(key, false);
        keyReleaseLater_[i] = false;
        input_.setKeyDown(key, true);
    } else if (keyPressedNow_[i]) {
        keyReleaseLater_[i] = true;
    } else {
        input_.setKeyDown(key, false);
    }
}

void QuickPressLatch::afterFrame() {
    pointerPressedNow_ = false;
    if (pointerReleaseLater_) {
        pointerReleaseLater_ = false;
        input_.setPointerDown(false);
    }
    // Clearing the pressed flag lets a release in a later frame go straight through; a release
    // that was waiting is applied now, after the frame read the key as down.
    for (int i = 0; i < kKeys; ++i) {
        auto k = static_cast<std::size_t>(i);
        keyPressedNow_[k] = false;
        if (keyReleaseLater_[k]) {
            keyReleaseLater_[k] = false;
            input_.setKeyDown(static_cast<Key>(i), false);
        }
    }
}

}  // namespace engine
