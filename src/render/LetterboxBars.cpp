#include "render/LetterboxBars.h"

#include <algorithm>

#include "render/PixelBlit.h"

namespace render {

namespace {

// The bars in clockwise order from the top: above and below across the whole
// width, left and right between them.
struct Bars {
    PixelRect top, bottom, left, right;
};

Bars barsOf(const PixelRect& outer, const PixelRect& canvas) {
    const int canvasBottom = canvas.y + canvas.h, canvasRight = canvas.x + canvas.w;
    const int outerBottom = outer.y + outer.h, outerRight = outer.x + outer.w;
    return {{outer.x, outer.y, outer.w, canvas.y - outer.y},
            {outer.x, canvasBottom, outer.w, outerBottom - canvasBottom},
            {outer.x, canvas.y, canvas.x - outer.x, canvas.h},
            {canvasRight, canvas.y, outerRight - canvasRight, canvas.h}};
}

}  // namespace

void shadeBars(FrameBuffer& frame, const PixelRect& outer, const PixelRect& canvas, Rgba8 colour) {
    const PixelRect clip = frame.clip;
    frame.clip = outer;
    const Bars bars = barsOf(outer, canvas);
    for (const PixelRect& bar : {bars.top, bars.bottom, bars.left, bars.right}) fillRect(frame, bar, colour);
    frame.clip = clip;
}

void extendEdges(FrameBuffer& frame, const PixelRect& outer, const PixelRect& canvas) {
    if (canvas.empty() || !(canvas.intersect(outer) == canvas)) return;
    const Bars bars = barsOf(outer, canvas);
    // Left and right first, so that the rows copied up and down carry the corners too.
    for (int y = canvas.y; y < canvas.y + canvas.h; ++y) {
        std::uint32_t* row = frame.row(y);
        std::fill_n(row + bars.left.x, bars.left.w, row[canvas.x]);
        std::fill_n(row + bars.right.x, bars.right.w, row[canvas.x + canvas.w - 1]);
    }
    const std::uint32_t* firstRow = frame.row(canvas.y) + outer.x;
    const std::uint32_t* lastRow = frame.row(canvas.y + canvas.h - 1) + outer.x;
    for (int y = bars.top.y; y < bars.top.y + bars.top.h; ++y)
        std::copy_n(firstRow, outer.w, frame.row(y) + outer.x);
    for (int y = bars.bottom.y; y < bars.bottom.y + bars.bottom.h; ++y)
        std::copy_n(lastRow, outer.w, frame.row(y) + outer.x);
}

}  // namespace render
