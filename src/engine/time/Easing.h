#pragma once

namespace engine {

// The easing curves the game uses. Each maps t in [0, 1] to the eased progress.
enum class Ease { Linear, InQuad, OutQuad, InOutQuad, OutCirc, OutBounce, OutBack, InBack, InOutSine };

// Overshoot of the Back curves.
inline constexpr float kBackOvershoot = 1.70158f;

float easeLinear(float t);
float easeInQuad(float t);
float easeOutQuad(float t);
float easeInOutQuad(float t);
float easeOutCirc(float t);
float easeOutBounce(float t);
float easeOutBack(float t);
float easeInBack(float t);
float easeInOutSine(float t);

// Applies the named curve to t.
float applyEase(Ease ease, float t);

}  // namespace engine
