#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/image/ImageData.h"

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

// The order of a pixel's bytes in memory: R, G, B, A (what PNG files,
// browser canvases and SDL's RGBA32 textures take as they are) or B, G, R, A
// (the 0xAARRGGBB words of most window surfaces, drawn so that presenting is
// a plain copy). Blits treat the three colour channels alike, so only
// colours and pictures are put in the target's order.
enum class ChannelOrder : std::uint8_t { Rgba, Bgra };

// The pixels a frame is drawn into: one 32-bit word per pixel holding the
// bytes in `order`, rows top to bottom, in its own `pixels` (no padding) or
// in memory it was pointed at (a window's surface, so that presenting copies
// nothing). Drawing stays inside the clip rectangle.
struct FrameBuffer {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;  // its own pixels; not used while it draws into outside memory
    PixelRect clip;
    ChannelOrder order = ChannelOrder::Rgba;

    // Makes it width x height (contents undefined when the size changed, and
    // back in its own pixels then) and clips to all of it.
    void resize(int w, int h);
    // Draws into w x h pixels at `memory`, rows `strideWords` words apart (the
    // memory must outlive the drawing into it; contents as they are there).
    void useMemory(std::uint32_t* memory, int w, int h, int strideWords);
    // True when it draws into the memory at `memory`.
    bool drawsInto(const void* memory) const { return memory && memory == outside_; }
    // Fills the whole buffer with one opaque colour.
    void fill(Rgba8 colour);
    // The first pixel of row y.
    std::uint32_t* row(int y) {
        return outside_ ? outside_ + static_cast<std::ptrdiff_t>(y) * stride_
                        : pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
    }
    const std::uint32_t* row(int y) const { return const_cast<FrameBuffer*>(this)->row(y); }
    // The pixels as a straight RGBA image whatever the order (the frame is opaque: nothing to unpremultiply).
    engine::ImageData toImage() const;

private:
    std::uint32_t* outside_ = nullptr;  // row 0 of outside memory drawn into, or null
    int stride_ = 0;                    // words from one row of it to the next
};

// Copies n pixels swapping red and blue: the words 0xAARRGGBB that many
// window surfaces hold.
void copySwappingRedBlue(const std::uint32_t* from, std::uint32_t* to, int n);

// The colour with red and blue swapped for a B, G, R, A target.
inline Rgba8 inOrder(Rgba8 c, ChannelOrder order) {
    return order == ChannelOrder::Bgra ? Rgba8{c.b, c.g, c.r, c.a} : c;
}

// A colour word of an R, G, B, A frame buffer (of a B, G, R, A one for a colour already put in that order).
inline std::uint32_t packRgba(Rgba8 c) {
    return static_cast<std::uint32_t>(c.r) | static_cast<std::uint32_t>(c.g) << 8 |
           static_cast<std::uint32_t>(c.b) << 16 | static_cast<std::uint32_t>(c.a) << 24;
}

}  // namespace render
