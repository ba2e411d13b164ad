#pragma once

#include <cstdint>
#include <vector>

#include "engine/Math.h"

namespace engine {
class Engine;
}

namespace platform::web {

// A point of a frame of that size (pixels, top left origin, y down) in canvas
// units (centre origin, y up), through the letterbox of the 800 x 1280 canvas.
engine::Vec2 frameToCanvas(float frameWidth, float frameHeight, float x, float y);

// The RGBA pixels the page shows on its <canvas>, one 32-bit word per pixel
// (bytes R, G, B, A in memory order), rows top to bottom: the design canvas
// letterboxed into the frame's size.
class PageFrame {
public:
    // Makes the frame width x height pixels (at least 1 x 1).
    void resize(int width, int height);
    // Draws the engine's current frame.
    void draw(engine::Engine& engine);
    int width() const { return width_; }
    int height() const { return height_; }
    const std::uint32_t* pixels() const { return pixels_.data(); }

private:
    int width_ = 0, height_ = 0;
    std::vector<std::uint32_t> pixels_;
    bool drawn_ = false;
};

}  // namespace platform::web
