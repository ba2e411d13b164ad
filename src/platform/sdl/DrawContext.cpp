/*
 * Maps canvas units to output pixels and turns engine colours into SDL's 8-bit ones.
 */
#include "platform/sdl/DrawContext.h"

#include <algorithm>
#include <cmath>

namespace platform::sdl {

Affine canvasToOutput(int width, int height) {
    float sx = static_cast<float>(width) / kCanvasWidth;
    float sy = static_cast<float>(height) / kCanvasHeight;
    // At 400 x 640 the canvas corner (-400, 640) lands on pixel (0, 0).
    return {sx, 0, 0, -sy, kCanvasWidth / 2 * sx, kCanvasHeight / 2 * sy};
}

namespace {
Uint8 channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
}  // namespace

SDL_Color toSdlColor(const engine::Color& c, float alpha) {
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a * alpha)};
}

}  // namespace platform::sdl
