#include "gameplay/Pitcher.h"

#include <cmath>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"

namespace {
// Single-precision trig computed in double and rounded once, as the engine's float maths does.
float tanf1(float x) { return static_cast<float>(std::tan(static_cast<double>(x))); }
float atanf1(float x) { return static_cast<float>(std::atan(static_cast<double>(x))); }
}  // namespace

void Pitcher::start() {
    const engine::SceneObject& o = object();
    // The rectangle glass's liquid ratios make a pitcher empty at the pace of that glass.
    area = o.size.x * o.size.y * 0.812f * 0.794f * o.localScale.x * o.localScale.y;
    val = area * 0.8f / area;
}

void Pitcher::SetVal(float emptied) { val = (area * 0.8f - emptied) / area; }

void Pitcher::update() {
    engine::SceneObject& o = object();
    ratio = o.localScale.x / o.localScale.y;
    const float angle = isHot ? val * 90.0f - 90.0f : 90.0f - val * 90.0f;
    o.localRotation = {0, 0, angle};

    engine::SceneObject* water = o.child(0);
    engine::Image* image = water ? water->getComponent<engine::Image>() : nullptr;
    if (!image) return;
    if (val == 0.0f) {
        image->setFillAmount(0);
        return;
    }
    const float tilt = tanf1((1.0f - val) * 90.0f * 0.017453292f) * ratio;
    image->setFillAmount(1.0f - atanf1(tilt) * 57.29578f / 90.0f);
}
