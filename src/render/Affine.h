#pragma once

#include "engine/base/Math.h"

namespace engine {
class SceneObject;
}

namespace render {

// A 2D affine transform: x' = a x + c y + tx, y' = b x + d y + ty.
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    // Maps a point.
    engine::Vec2 apply(engine::Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // This (parent) transform composed with a child's local one.
    Affine then(const Affine& local) const;
    // True when it maps y-up space onto y-down pixels without turn or mirror.
    bool uprightOnScreen() const { return b == 0 && c == 0 && a > 0 && d < 0; }
    bool operator==(const Affine&) const = default;
};

// The local transform of an object (translate, rotate about Z, scale).
Affine localTransform(const engine::SceneObject& obj);

}  // namespace render
