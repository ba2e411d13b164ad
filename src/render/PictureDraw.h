#pragma once

#include "render/DisplayList.h"
#include "render/FrameBuffer.h"
#include "render/SampleCache.h"

namespace render {

// An engine colour as 8-bit channels, alpha multiplied by `alpha`, clamped.
Rgba8 toRgba8(const engine::Color& c, float alpha = 1.0f);

// Draws a picture item (or a plain rectangle without a picture) stretched
// over its local rectangle, cut by its fill, tinted; `toPixels` maps its local
// space to pixels. Upright items are snapped to whole pixels and blitted 1:1;
// turned ones are sampled bilinearly, so their edges come out smooth.
void drawPicture(FrameBuffer& frame, SampleCache& samples, const DrawItem& item, const Affine& toPixels);

// Pixels per local unit along the transform's x and y axes.
float lengthX(const Affine& t);
float lengthY(const Affine& t);

}  // namespace render
