#include "render/FrameBuffer.h"

#include <algorithm>
#include <cstring>

namespace render {

PixelRect PixelRect::intersect(const PixelRect& o) const {
    int x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    int x1 = std::min(x + w, o.x + o.w), y1 = std::min(y + h, o.y + o.h);
    if (x1 <= x0 || y1 <= y0) return {x0, y0, 0, 0};
    return {x0, y0, x1 - x0, y1 - y0};
}

void FrameBuffer::resize(int w, int h) {
    w = std::max(0, w);
    h = std::max(0, h);
    if (w != width || h != height) {
        width = w;
        height = h;
        pixels.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
    }
    clip = {0, 0, w, h};
}

void FrameBuffer::fill(Rgba8 colour) { std::fill(pixels.begin(), pixels.end(), packRgba(colour)); }

engine::ImageData FrameBuffer::toImage() const {
    engine::ImageData out;
    out.width = width;
    out.height = height;
    out.rgba.resize(pixels.size() * 4);
    if (!pixels.empty()) std::memcpy(out.rgba.data(), pixels.data(), out.rgba.size());
    return out;
}

}  // namespace render
