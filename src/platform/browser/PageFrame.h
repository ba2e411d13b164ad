#pragma once

#include <cstdint>

#include "engine/base/Math.h"
#include "engine/base/Resources.h"
#include "render/FrameRenderer.h"

namespace engine {
class Engine;
}

namespace platform::browser {

// A point of a frame of that size (pixels, top left origin, y down) in canvas
// units (centre origin, y up), through the letterbox of the 800 x 1280 canvas.
engine::Vec2 frameToCanvas(float frameWidth, float frameHeight, float x, float y);

// The RGBA pixels the page shows on its <canvas>, one 32-bit word per pixel
// (bytes R, G, B, A in memory order), rows top to bottom: the frame drawn by
// our renderer, the design canvas letterboxed into the frame's size.
class PageFrame {
public:
    // Texts are drawn in the font the art registered (the picture pack's), else the installed one.
    explicit PageFrame(const engine::Resources& resources);
    // Makes the frame width x height pixels (at least 1 x 1) from the next draw on.
    void resize(int width, int height);
    // Draws the engine's current frame; false when it is the same as the last one.
    bool draw(engine::Engine& engine);
    int width() const { return width_; }
    int height() const { return height_; }
    // The last drawn pixels; null before the first draw.
    const std::uint32_t* pixels() const;

private:
    int width_ = 1, height_ = 1;
    render::FrameRenderer renderer_;
};

}  // namespace platform::browser
