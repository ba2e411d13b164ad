#pragma once

#include "render/FrameBuffer.h"

namespace render {

// The frame around the canvas when the screen has another shape (a tall phone,
// a wide window). Layers over the whole canvas carry on into it, so the bars
// show the game's own colours instead of black bands.

// Blends one colour over the bars: black ones when nothing covers the canvas,
// a dimmer's shade when a dialog darkens the whole canvas. `outer` is the part
// of the frame being drawn; the clip is left as it was.
void shadeBars(FrameBuffer& frame, const PixelRect& outer, const PixelRect& canvas, Rgba8 colour);

// Repeats the canvas' edge pixels outwards to the edges of `outer`: drawn just
// after an opaque picture that covers the canvas (the backdrop), the bars
// continue it, vignette and tint alike.
void extendEdges(FrameBuffer& frame, const PixelRect& outer, const PixelRect& canvas);

}  // namespace render
