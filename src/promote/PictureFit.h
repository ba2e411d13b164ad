#pragma once

#include "engine/base/Math.h"

namespace engine {
class Image;
class SceneObject;
}  // namespace engine

// How a promotion picture is sized on screen: within a reference area, 0.8 of
// its width or height (whichever the picture's shape reaches first), never
// more than 0.9 of either.
namespace promote {

// canvasObject's rectangle when set; else 800 x 1280 on a screen not wider than high, 1200 x 800 on a wider one.
engine::Vec2 referenceArea(const engine::SceneObject* canvasObject, engine::Vec2 screenSize);
// Size of a picture of aspect (width / height in pixels) fitted into area.
engine::Vec2 fitSize(float aspect, engine::Vec2 area);
// Sizes the image's rectangle for its sprite and logs "recalc border"; nothing without a sprite.
void fitPicture(engine::Image& image, const engine::SceneObject* canvasObject, engine::Vec2 screenSize);

}  // namespace promote
