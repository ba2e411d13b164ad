#pragma once

#include <string>

#include "app/art/ArtNames.h"
#include "engine/base/Math.h"

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace app {

// One glass to build: its pictures, its unscaled layout size and the share of
// its picture that holds liquid (the same ratios its container uses).
struct GlassSpec {
    std::string name;  // "rectangleGlass", ...
    art::GlassArt art;
    engine::Vec2 size;
    float actualHeightRatio;
    float actualWidthRatio;
    // Width of the high spill in glass widths (the low one is 3/4 of it); the
    // stemmed glass stands on a narrow foot, so its puddle is smaller.
    float spillWidth = 1.75f;
};

// Builds a glass object standing on its lower edge (pivot at the bottom) under
// stand, hidden until a level chooses it. Children, by index:
//   0 "Fill"  the liquid: vertical fill from the bottom, glassColorController
//   1         the shine drawn over the liquid
//   2, 3      high and low spill at the glass's foot (FillAnimation, vertical fill)
//   4         the overflow heaped over the rim
engine::SceneObject* buildGlass(engine::Engine& engine, engine::SceneObject* stand, const GlassSpec& spec,
                                engine::Color liquid);

}  // namespace app
