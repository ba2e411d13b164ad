#pragma once

#include <vector>

#include "engine/Image.h"
#include "engine/Picture.h"
#include "engine/Text.h"
#include "platform/sdl/DrawContext.h"
#include "platform/sdl/FillShape.h"

namespace platform::sdl {

// The rectangle of an object (size around its pivot) in its local space.
LocalRect localRectOf(const engine::SceneObject& obj);

// Draws a picture (or a plain rectangle without one) stretched over a local
// rectangle, cut by a fill, tinted by a colour whose alpha is multiplied by
// alpha. `toPixels` maps the local space to output pixels.
void drawPicture(DrawContext& ctx, const engine::PicturePtr& picture, const LocalRect& r, const Affine& toPixels,
                 engine::Color color, float alpha, engine::FillMethod fill = engine::FillMethod::None,
                 float amount = 1.0f, bool clockwise = true);

// Draws coloured runs of text in a local rectangle: lines at '\n' and where
// they would grow wider than the rectangle, aligned across it, the block
// centred vertically. fontSize is in local units.
void drawTextRuns(DrawContext& ctx, const std::vector<engine::TextRun>& runs, float fontSize, engine::TextAlign align,
                  const LocalRect& r, const Affine& toPixels, float alpha);

}  // namespace platform::sdl
