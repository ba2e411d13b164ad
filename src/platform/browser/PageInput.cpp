/*
 * Maps pointer events into canvas units and splits them: the position goes straight to the input,
 * presses and releases through the latch.
 */
#include "platform/browser/PageInput.h"

#include <algorithm>

#include "platform/browser/PageFrame.h"

namespace platform::browser {

void PageInput::setFrameSize(int width, int height) {
    width_ = static_cast<float>(std::max(1, width));
    height_ = static_cast<float>(std::max(1, height));
}

void PageInput::pointer(Pointer kind, float x, float y) {
    // Set before the press is latched, so a touch with no earlier move presses where it landed.
    input_.setPointerPosition(frameToCanvas(width_, height_, x, y));
    if (kind != Pointer::Move) latch_.pointer(kind == Pointer::Down);
}

}  // namespace platform::browser
