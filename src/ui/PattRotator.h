#pragma once

#include <vector>

#include "engine/base/Math.h"
#include "engine/image/Picture.h"
#include "engine/scene/Component.h"

namespace engine {
class Image;
}

// A pattern laid over the background: turns slowly, lets its opacity and size
// breathe in 10-second swings, and swaps its picture with a fade out and in.
class PattRotator : public engine::Component {
public:
    static constexpr float ALPHA_CHANGE_SPEED = 0.02f;  // opacity per second
    static constexpr float SCALE_CHANGE_SPEED = 0.02f;  // scale per second
    static constexpr float ROTATE_SPEED = 0.05f;        // degrees per fixed step
    static constexpr float MIN_ALPHA = 0.3f;
    static constexpr float MAX_ALPHA = 0.5f;
    static constexpr float MIN_SCALE = 0.9f;
    static constexpr float MAX_SCALE = 1.3f;
    static constexpr float ALPHA_CHANGE_TIME = 10.0f;  // seconds between direction flips
    static constexpr float SCALE_CHANGE_TIME = 10.0f;
    static constexpr float PATTERN_CHANGE_TIME = 30.0f;  // period of pattern changes

    // The patterns to choose from (set in the scene; at least two for changes).
    std::vector<engine::PicturePtr> patt;
    // Seconds between automatic pattern changes; 0 leaves them to pattChanger callers.
    float patternChangeEvery = PATTERN_CHANGE_TIME;

    // Begins a pattern change (fade out, new picture, fade in); nothing during a change.
    void pattChanger();

    std::string typeName() const override { return "PattRotator"; }

protected:
    // Picks a random pattern and starts the direction flips.
    void start() override;
    // Opacity, turn and scale of one fixed step.
    void fixedUpdate() override;

private:
    // Flips both swing directions (repeated every 10 s, the first at once).
    void directionChanger();
    // The opacity of this step for the current phase.
    float nextAlpha(float dt);
    // Puts a random pattern other than the current one on the image (if there is one).
    void changePicture();

    engine::Image* image_ = nullptr;
    int SIZE = 0;
    float ALPHA_DIRECTION = 1;
    float SCALE_DIRECTION = 1;
    bool transitionStable = true;
    bool directionDown = true;
    engine::Color temp;
};
