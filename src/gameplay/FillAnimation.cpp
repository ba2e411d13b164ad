/*
 * Shows a spill image and raises its fill fraction with the clock for one second.
 */
#include "gameplay/FillAnimation.h"

#include "engine/Engine.h"
#include "engine/base/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"

void FillAnimation::Animate() {
    startTime = static_cast<float>(engine().clock().time());
    object().setActive(true);
    engine::Log::info("Animation is happening");
}

void FillAnimation::update() {
    const float now = static_cast<float>(engine().clock().time());
    // Elapsed seconds serve directly as the fraction (0.25 s gives 0.25), which relies on DURATION
    // being 1.
    if (now < startTime + DURATION)
        if (auto* image = object().getComponent<engine::Image>()) image->setFillAmount(now - startTime);
}
