/*
 * Softens the canvas edges that border on bars by blending newly drawn pixels with older ones.
 * keep copies strips just inside those edges, and fade later mixes the copies into the frame, so
 * keep must run before the canvas is redrawn. Both work in the same frame coordinates.
 */
#include "render/BarSideFade.h"

#include <algorithm>

namespace render {

namespace {

// a and b mixed channel by channel, b's weight w of 256 (opaque pixels: any byte order).
std::uint32_t mix(std::uint32_t a, std::uint32_t b, std::uint32_t w) {
    // Channels are handled in pairs with eight free bits above each; a weighted sum reaches at
    // most 255 * 256 = 65280 and so cannot carry into its neighbour. This needs w to stay within 0
    // to 256.
    const std::uint32_t rb = ((a & 0x00ff00ffu) * (256 - w) + (b & 0x00ff00ffu) * w) >> 8;
    const std::uint32_t ag = (((a >> 8) & 0x00ff00ffu) * (256 - w) + ((b >> 8) & 0x00ff00ffu) * w) >> 8;
    return (rb & 0x00ff00ffu) | ((ag & 0x00ff00ffu) << 8);
}

}  // namespace

void BarSideFade::keep(const FrameBuffer& frame, const PixelRect& outer, const PixelRect& canvas, int width) {
    // Drops the earlier strips first, so after an empty canvas fade does nothing.
    used_ = 0;
    width_ = std::max(1, width);
    if (canvas.empty()) return;
    // A canvas narrower than the fade limits the strip, not width_, so the slope of the fade stays
    // the same.
    const int wx = std::min(width_, canvas.w), wy = std::min(width_, canvas.h);
    const int right = canvas.x + canvas.w, bottom = canvas.y + canvas.h;
    auto add = [&](Side side, PixelRect rect) {
        Band& band = bands_[static_cast<std::size_t>(used_++)];
        band.side = side;
        band.rect = rect;
        band.saved.resize(static_cast<std::size_t>(rect.w) * static_cast<std::size_t>(rect.h));
        for (int y = 0; y < rect.h; ++y)
            std::copy_n(frame.row(rect.y + y) + rect.x, rect.w, band.saved.data() + static_cast<std::size_t>(y) * rect.w);
    };
    if (canvas.x > outer.x) add(Side::Left, {canvas.x, canvas.y, wx, canvas.h});
    // With outer 0 to 100, canvas 10 to 90 and width 4, the strip starts at 86 and ends at the
    // canvas edge.
    if (right < outer.x + outer.w) add(Side::Right, {right - wx, canvas.y, wx, canvas.h});
    if (canvas.y > outer.y) add(Side::Top, {canvas.x, canvas.y, canvas.w, wy});
    if (bottom < outer.y + outer.h) add(Side::Bottom, {canvas.x, bottom - wy, canvas.w, wy});
}

void BarSideFade::fade(FrameBuffer& frame) const {
    for (int i = 0; i < used_; ++i) {
        const Band& band = bands_[static_cast<std::size_t>(i)];
        const PixelRect& r = band.rect;
        for (int y = 0; y < r.h; ++y) {
            std::uint32_t* row = frame.row(r.y + y) + r.x;
            const std::uint32_t* kept = band.saved.data() + static_cast<std::size_t>(y) * r.w;
            for (int x = 0; x < r.w; ++x) {
                // Pixels in from the bar: 0 at the canvas edge.
                int in = 0;
                switch (band.side) {
                    case Side::Left: in = x; break;
                    case Side::Right: in = r.w - 1 - x; break;
                    case Side::Top: in = y; break;
                    case Side::Bottom: in = r.h - 1 - y; break;
                }
                // Samples at pixel centres: width 4 gives weights 32, 96, 160 and 224 going
                // inwards, so the kept pixels dominate at the bar.
                const auto w = static_cast<std::uint32_t>((2 * in + 1) * 128 / width_);
                if (w < 256) row[x] = mix(kept[x], row[x], w);
            }
        }
    }
}

}  // namespace render
