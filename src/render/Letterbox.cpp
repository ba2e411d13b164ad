/*
 * Computes the canvas placement for a window, which then converts window points to canvas units
 * and gives the canvas area in whole pixels.
 */
#include "render/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace render {

Letterbox Letterbox::fit(float windowWidth, float windowHeight) {
    Letterbox box;
    // The default scale of 1 keeps toCanvas from dividing by zero.
    if (windowWidth <= 0 || windowHeight <= 0) return box;
    // A 1000 x 1280 window gives min(1.25, 1) = 1, so x becomes 100 and y 0.
    box.scale = std::min(windowWidth / kCanvasWidth, windowHeight / kCanvasHeight);
    box.x = (windowWidth - kCanvasWidth * box.scale) / 2;
    box.y = (windowHeight - kCanvasHeight * box.scale) / 2;
    return box;
}

engine::Vec2 Letterbox::toCanvas(float windowX, float windowY) const {
    return {(windowX - x) / scale - kCanvasWidth / 2, kCanvasHeight / 2 - (windowY - y) / scale};
}

PixelRect Letterbox::rect() const {
    return {static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)),
            static_cast<int>(std::lround(kCanvasWidth * scale)), static_cast<int>(std::lround(kCanvasHeight * scale))};
}

}  // namespace render
