/*
 * Keeps the page's pixel buffer and maps frame points to canvas units. Drawing and mapping both go
 * through fit, so a pointer position lands on the same letterbox that is painted. The picture is
 * static: draw paints once, and a change of size makes it paint again.
 */
#include "platform/web/PageFrame.h"

#include <algorithm>
#include <cmath>

namespace platform::web {

namespace {

constexpr float kCanvasWidth = 800, kCanvasHeight = 1280;

struct Box {
    float x, y, scale;
};

// The smaller ratio wins, so the whole canvas fits and the spare space is split evenly. A 1000 x
// 1280 frame gives scale 1, x 100 and y 0; its point (100, 0) then maps to (-400, 640) in canvas
// units.
Box fit(float w, float h) {
    const float scale = std::min(w / kCanvasWidth, h / kCanvasHeight);
    return {(w - kCanvasWidth * scale) / 2, (h - kCanvasHeight * scale) / 2, scale};
}

constexpr std::uint32_t rgba(std::uint32_t r, std::uint32_t g, std::uint32_t b) {
    return r | g << 8 | b << 16 | 0xFFu << 24;
}

}  // namespace

engine::Vec2 frameToCanvas(float frameWidth, float frameHeight, float x, float y) {
    const Box box = fit(frameWidth, frameHeight);
    return {(x - box.x) / box.scale - kCanvasWidth / 2, kCanvasHeight / 2 - (y - box.y) / box.scale};
}

void PageFrame::resize(int width, int height) {
    width = std::max(1, width);
    height = std::max(1, height);
    // An unchanged size keeps the pixels, so repeated calls cost no repaint.
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    drawn_ = false;
}

// Until the scene renderer draws here: the canvas in the background's light colour, black bars around it.
void PageFrame::draw(engine::Engine&) {
    if (drawn_ || pixels_.empty()) return;
    const Box box = fit(static_cast<float>(width_), static_cast<float>(height_));
    const int x0 = static_cast<int>(std::lround(box.x)), y0 = static_cast<int>(std::lround(box.y));
    // The far edges are exclusive and start from the rounded near ones.
    const int x1 = x0 + static_cast<int>(std::lround(kCanvasWidth * box.scale));
    const int y1 = y0 + static_cast<int>(std::lround(kCanvasHeight * box.scale));
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)] =
                (x >= x0 && x < x1 && y >= y0 && y < y1) ? rgba(255, 236, 200) : rgba(0, 0, 0);
    drawn_ = true;
}

}  // namespace platform::web
