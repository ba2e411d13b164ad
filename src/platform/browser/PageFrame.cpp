/*
 * Keeps the size of the page's picture and has the renderer draw the engine at that size, sharing
 * the letterbox mapping with pointer input.
 */
#include "platform/browser/PageFrame.h"

#include <algorithm>

#include "platform/common/GameFont.h"
#include "render/Letterbox.h"

namespace platform::browser {

engine::Vec2 frameToCanvas(float frameWidth, float frameHeight, float x, float y) {
    return render::Letterbox::fit(frameWidth, frameHeight).toCanvas(x, y);
}

PageFrame::PageFrame(const engine::Resources& resources) : renderer_(common::gameFont(resources)) {}

void PageFrame::resize(int width, int height) {
    // A page element laid out at 0 pixels still gives a frame of 1, so the letterbox is never
    // fitted to an empty size.
    width_ = std::max(1, width);
    height_ = std::max(1, height);
}

bool PageFrame::draw(engine::Engine& engine) { return renderer_.render(engine, width_, height_); }

const std::uint32_t* PageFrame::pixels() const {
    const auto& frame = renderer_.frame();
    return frame.pixels.empty() ? nullptr : frame.pixels.data();
}

}  // namespace platform::browser
