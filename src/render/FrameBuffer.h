#pragma once

#include <cstdint>
#include <vector>

#include "engine/ImageData.h"

namespace render {

// A rectangle of whole pixels (top left origin, y down).
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;

    bool empty() const { return w <= 0 || h <= 0; }
    // The part both rectangles cover (empty when they do not meet).
    PixelRect intersect(const PixelRect& o) const;
    bool operator==(const PixelRect&) const = default;
};

// A colour of 8-bit straight (not premultiplied) channels.
struct Rgba8 {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    bool operator==(const Rgba8&) const = default;
};

// The pixels a frame is drawn into: one 32-bit word per pixel holding the
// bytes R, G, B, A in memory order (what PNG files, browser canvases and
// SDL's RGBA32 textures take as they are), rows top to bottom, no padding.
// Drawing stays inside the clip rectangle.
struct FrameBuffer {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;
    PixelRect clip;

    // Makes it width x height (contents undefined when the size changed) and clips to all of it.
    void resize(int w, int h);
    // Fills the whole buffer with one opaque colour.
    void fill(Rgba8 colour);
    // The first pixel of row y.
    std::uint32_t* row(int y) { return pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width); }
    // The pixels as a straight RGBA image (the drawn frame is opaque, so no conversion).
    engine::ImageData toImage() const;
};

// Copies n pixels swapping red and blue: the words 0xAARRGGBB that many
// window surfaces hold.
void copySwappingRedBlue(const std::uint32_t* from, std::uint32_t* to, int n);

// A colour word of the frame buffer.
inline std::uint32_t packRgba(Rgba8 c) {
    return static_cast<std::uint32_t>(c.r) | static_cast<std::uint32_t>(c.g) << 8 |
           static_cast<std::uint32_t>(c.b) << 16 | static_cast<std::uint32_t>(c.a) << 24;
}

}  // namespace render
