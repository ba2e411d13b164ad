#include "ui/PattRotator.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/base/Log.h"
#include "engine/ui/Image.h"

void PattRotator::start() {
    image_ = object().getComponent<engine::Image>();
    ALPHA_DIRECTION = 1;
    SCALE_DIRECTION = 1;
    // Taken once and used as the bound of later random picks, so patt must keep its length from
    // here on.
    SIZE = static_cast<int>(patt.size());
    if (!image_) {
        engine::Log::warning("PattRotator: no image on " + object().name());
        setEnabled(false);
        return;
    }
    if (SIZE > 0) image_->sprite = patt[static_cast<std::size_t>(engine().random().range(0, SIZE))];
    invokeRepeating("directionChanger", 0, ALPHA_CHANGE_TIME, [this] { directionChanger(); });
    if (patternChangeEvery > 0)
        invokeRepeating("pattChanger", patternChangeEvery, patternChangeEvery, [this] { pattChanger(); });
    temp = image_->color;
}

void PattRotator::pattChanger() { transitionStable = false; }

void PattRotator::directionChanger() {
    ALPHA_DIRECTION = -ALPHA_DIRECTION;
    SCALE_DIRECTION = -SCALE_DIRECTION;
}

float PattRotator::nextAlpha(float dt) {
    if (transitionStable)
        return std::max(std::min(temp.a + dt * ALPHA_CHANGE_SPEED * ALPHA_DIRECTION, MAX_ALPHA), MIN_ALPHA);
    if (directionDown) {
        const float a = std::max(temp.a - dt * ALPHA_CHANGE_SPEED, 0.0f);
        // The exact comparison works because std::max returns 0.0f itself once the step goes below
        // it.
        if (a == 0.0f) {
            directionDown = false;
            changePicture();
        }
        return a;
    }
    // The fade-in stops at 0.1; the next steady step lifts it to MIN_ALPHA.
    constexpr float kFadeInTop = 0.1f;
    const float a = std::min(temp.a + dt * ALPHA_CHANGE_SPEED, kFadeInTop);
    if (a == kFadeInTop) {
        transitionStable = true;
        directionDown = true;
    }
    return a;
}

void PattRotator::changePicture() {
    // Without a different picture to pick the pattern stays as it is.
    const auto differs = [this](const engine::PicturePtr& p) { return p != image_->sprite; };
    // Guards the loop below, which would never end if no entry differed; an empty patt also stops
    // here.
    if (std::none_of(patt.begin(), patt.end(), differs)) return;
    engine::PicturePtr pick;
    do {
        pick = patt[static_cast<std::size_t>(engine().random().range(0, SIZE))];
    } while (!differs(pick));
    image_->sprite = pick;
}

void PattRotator::fixedUpdate() {
    const float dt = engine().clock().fixedDeltaTime();
    temp.a = nextAlpha(dt);
    // Kept within one turn: the same picture, without the precision loss of an ever-growing angle.
    object().localRotation.z = std::fmod(object().localRotation.z + ROTATE_SPEED, 360.0f);
    image_->color = temp;
    const float s = std::max(std::min(object().localScale.x + dt * SCALE_CHANGE_SPEED * SCALE_DIRECTION, MAX_SCALE),
                             MIN_SCALE);
    object().localScale = {s, s, object().localScale.z};
}
