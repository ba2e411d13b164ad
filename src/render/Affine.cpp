/*
 * Builds objects' local transforms and chains them from parent to child.
 */
#include "render/Affine.h"

#include <cmath>
#include <numbers>

#include "engine/base/Math.h"
#include "engine/scene/SceneObject.h"

namespace render {

// The child's transform acts first: a parent with scale 2 and tx 10 puts a child's tx of 3 at 2 *
// 3 + 10 = 16.
Affine Affine::then(const Affine& l) const {
    return {a * l.a + c * l.b, b * l.a + d * l.b, a * l.c + c * l.d, b * l.c + d * l.d,
            a * l.tx + c * l.ty + tx, b * l.tx + d * l.ty + ty};
}

Affine localTransform(const engine::SceneObject& obj) {
    Affine t;
    const engine::Vec3& s = obj.localScale;
    t.tx = obj.localPosition.x;
    t.ty = obj.localPosition.y;
    // Keeps b and c exactly 0, which uprightOnScreen tests for.
    if (obj.localRotation.z == 0) {
        t.a = s.x;
        t.d = s.y;
        return t;
    }
    float rad = obj.localRotation.z * std::numbers::pi_v<float> / 180.0f;
    float cs = engine::cosine(rad), sn = engine::sine(rad);
    t.a = cs * s.x;
    t.b = sn * s.x;
    t.c = -sn * s.y;
    t.d = cs * s.y;
    return t;
}

}  // namespace render
