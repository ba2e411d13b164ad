/*
 * Turns the sine of a phase that runs to and fro into a tilt.
 */
#include "ui/Rotater.h"

#include <cmath>

#include "engine/Engine.h"

void Rotater::update() {
    constexpr float kTimerLimit = 30;
    timer += engine().clock().deltaTime() * angleSpeed;
    if (timer > kTimerLimit) {
        // Put back on the limit, so the next frame cannot flip the sign again.
        timer = kTimerLimit;
        angleSpeed = -angleSpeed;
    } else if (timer < -kTimerLimit) {
        timer = -kTimerLimit;
        angleSpeed = -angleSpeed;
    }
    object().localRotation = {0, 0, maxAngle * std::sin(3 * timer)};
}
