/*
 * Computes the easing curves as plain functions of t, with applyEase() choosing one by its enum
 * value; t is not clamped here.
 */
#include "engine/time/Easing.h"

#include <cmath>
#include <numbers>

#include "engine/base/Math.h"

namespace engine {

float easeLinear(float t) { return t; }
float easeInQuad(float t) { return t * t; }
float easeOutQuad(float t) { return -t * (t - 2); }
// The halves meet at t = 0.5, where both formulas give 0.5.
float easeInOutQuad(float t) { return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t; }
float easeOutCirc(float t) {
    float u = t - 1;
    return std::sqrt(1 - u * u);
}

float easeOutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        // Moves t so that 0 is the middle of this arc, its lowest point at 0.75; at both ends the
        // arc is back at 1.
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float easeOutBack(float t) {
    constexpr float s = kBackOvershoot;
    float u = t - 1;
    // Passes 1 before settling there: t = 0.5 already gives about 1.088.
    return u * u * ((s + 1) * u + s) + 1;
}

float easeInBack(float t) {
    constexpr float s = kBackOvershoot;
    // Dips below 0 first: t = 0.5 gives about -0.088.
    return t * t * ((s + 1) * t - s);
}

float easeInOutSine(float t) { return -0.5f * (cosine(std::numbers::pi_v<float> * t) - 1); }

float applyEase(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear: return easeLinear(t);
        case Ease::InQuad: return easeInQuad(t);
        case Ease::OutQuad: return easeOutQuad(t);
        case Ease::InOutQuad: return easeInOutQuad(t);
        case Ease::OutCirc: return easeOutCirc(t);
        case Ease::OutBounce: return easeOutBounce(t);
        case Ease::OutBack: return easeOutBack(t);
        case Ease::InBack: return easeInBack(t);
        case Ease::InOutSine: return easeInOutSine(t);
    }
    // Reached only by a value outside the enum, which is eased linearly.
    return t;
}

}  // namespace engine
