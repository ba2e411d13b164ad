#include "ui/Rotater.h"

#include "engine/Engine.h"
#include "engine/base/Math.h"

void Rotater::update() {
    constexpr float kTimerLimit = 30;
    timer += engine().clock().deltaTime() * angleSpeed;
    if (timer > kTimerLimit) {
        timer = kTimerLimit;
        angleSpeed = -angleSpeed;
    } else if (timer < -kTimerLimit) {
        timer = -kTimerLimit;
        angleSpeed = -angleSpeed;
    }
    object().localRotation = {0, 0, maxAngle * engine::sine(3 * timer)};
}
