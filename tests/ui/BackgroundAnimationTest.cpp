// The animated background: colour blend, breathing pattern, wobble.
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/Engine.h"
#include "engine/ui/Image.h"
#include "ui/PattRotator.h"
#include "ui/Rotater.h"
#include "ui/colorTransitioner.h"

namespace {

// Only green differs between the two ends, 0.4 against 1.0, so the tests follow that channel.
constexpr engine::Color kLightRed{1.0f, 0.4f, 0.4f, 1.0f};
constexpr engine::Color kPaleYellow{1.0f, 1.0f, 0.4f, 1.0f};

TEST(colorTransitioner, ReachesEachEndExactlyOnTheFirstFrameAtOrAfterIt) {
    for (int fps : {50, 30, 144}) {
        SCOPED_TRACE(fps);
        engine::Engine eng;
        auto* bg = eng.createObject("background");
        auto* image = bg->addComponent<engine::Image>();
        bg->addComponent<colorTransitioner>();
        // The division drops fractions: at 30 fps, 150 frames add up to 4,999,999,950 ns, so frame
        // 151 is the first one past 5 s.
        const std::int64_t frame = 1'000'000'000 / fps;
        // Light red to pale yellow in 5 s, then back in 15 s.
        std::int64_t yellowAt = -1;
        while (yellowAt < 0) {
            eng.runFrame(frame);
            if (eng.clock().timeNs() >= 5'000'000'000) {
                yellowAt = eng.clock().timeNs();
            } else if (eng.clock().timeNs() < 4'990'000'000) {
                // The last 10 ms before the end go unchecked, because green may already round to 1
                // there.
                ASSERT_LT(image->color.g, 1.0f);
            }
        }
        EXPECT_EQ(image->color, kPaleYellow);
        // The way back is timed from the frame that showed yellow, not from 5 s sharp, so the
        // overshoot of the first leg does not count against it.
        while (eng.clock().timeNs() < yellowAt + 15'000'000'000) {
            eng.runFrame(frame);
            if (eng.clock().timeNs() < yellowAt + 14'990'000'000) {
                ASSERT_GT(image->color.g, 0.4f);
            }
        }
        EXPECT_EQ(image->color, kLightRed);
    }
}

TEST(colorTransitioner, BlendsLinearlyOnTheWay) {
    engine::Engine eng;
    auto* bg = eng.createObject("background");
    auto* image = bg->addComponent<engine::Image>();
    bg->addComponent<colorTransitioner>();
    for (int i = 0; i < 125; ++i) eng.runFrame(20'000'000);  // 2.5 s of the 5-s blend
    // Half of the way from 0.4 to 1.0 is 0.7; the tolerance leaves room for float rounding.
    EXPECT_NEAR(image->color.g, 0.7f, 1e-5);
    EXPECT_FLOAT_EQ(image->color.r, 1.0f);
    EXPECT_FLOAT_EQ(image->color.b, 0.4f);
}

// The engine is declared first because obj and image are made from it, in declaration order. The
// image starts at opacity 0.4, the middle of the steady range from 0.3 to 0.5.
struct PatternScene {
    engine::Engine eng;
    engine::SceneObject* obj = eng.createObject("pattern");
    engine::Image* image = obj->addComponent<engine::Image>();
    PattRotator* rotator = nullptr;

    explicit PatternScene(int pictures) {
        image->color = {1, 1, 1, 0.4f};
        rotator = obj->addComponent<PattRotator>();
        rotator->patternChangeEvery = 0;
        for (int i = 0; i < pictures; ++i) {
            engine::ImageData data{1, 1, {255, 255, 255, 255}};
            rotator->patt.push_back(engine::makePicture("p" + std::to_string(i), data));
        }
    }
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) eng.runFrame(20'000'000);  // one fixed step a frame
    }
};

TEST(PattRotator, BreathesWithinItsOpacityAndScaleRanges) {
    PatternScene s(2);
    s.step(2);  // the first fixed step runs after start; the directions start out flipped to -1
    // One step of 0.02 s at a rate of 0.02 per second is 0.0004, so opacity goes from 0.4 to
    // 0.3996 and the scale from 1 to 0.9996.
    EXPECT_NEAR(s.image->color.a, 0.4f - 0.02f * 0.02f, 1e-6);
    EXPECT_NEAR(s.obj->localScale.x, 1.0f - 0.02f * 0.02f, 1e-6);
    EXPECT_NEAR(s.obj->localRotation.z, 0.05f, 1e-6);
    float lowest = 1, highest = 0;
    // Opacity crosses its range of 0.2 in 0.2 / 0.0004 = 500 steps, or 10 s, so 6000 steps hold
    // about twelve swings.
    for (int i = 0; i < 6000; ++i) {  // two minutes
        s.step();
        lowest = std::min(lowest, s.image->color.a);
        highest = std::max(highest, s.image->color.a);
        ASSERT_GE(s.obj->localScale.x, 0.9f);
        ASSERT_LE(s.obj->localScale.x, 1.3f);
        ASSERT_EQ(s.obj->localScale.x, s.obj->localScale.y);
    }
    EXPECT_GE(lowest, 0.3f);
    EXPECT_LE(highest, 0.5f);
    EXPECT_LT(lowest, 0.301f);  // both ends are reached in the 10-s swings
    EXPECT_GT(highest, 0.499f);
}

TEST(PattRotator, PatternChangeFadesOutSwapsFadesInAndJumpsBackToTheSteadyRange) {
    PatternScene s(2);
    s.step(2);
    const auto first = s.image->sprite;
    s.rotator->pattChanger();
    float lowest = 1;
    int framesToZero = 0;
    // The limit of 3000 frames ends the loop if the fade stalls.
    while (s.image->color.a > 0 && framesToZero < 3000) {
        s.step();
        ++framesToZero;
        s.rotator->pattChanger();  // repeated calls during a change change nothing
    }
    // This is 1000 frames; the slack covers the step already taken, since the fade starts from
    // 0.3996.
    EXPECT_NEAR(framesToZero, 0.4 / (0.02 * 0.02), 2);
    EXPECT_NE(s.image->sprite, first);
    while (s.image->color.a < 0.1f) {
        s.step();
        lowest = std::min(lowest, s.image->color.a);
    }
    // The fade in ends at 0.1, and the next step lands in the steady range at once instead of
    // fading through 0.1 to 0.3.
    EXPECT_FLOAT_EQ(s.image->color.a, 0.1f);
    s.step();
    EXPECT_GE(s.image->color.a, 0.3f);
}

TEST(PattRotator, ChangeWithASinglePatternKeepsItAndGoesOn) {
    PatternScene s(1);
    s.step(2);
    const auto only = s.image->sprite;
    s.rotator->pattChanger();
    // Fading out takes about 1000 of these frames, which leaves 500 for the fade in and the return
    // to the steady range.
    s.step(1500);  // out to 0 and back in
    EXPECT_EQ(s.image->sprite, only);
    EXPECT_GE(s.image->color.a, 0.3f);
}

TEST(Rotater, RunsTheTimerToThirtyAndBackWithinTheTilt) {
    engine::Engine eng;
    auto* obj = eng.createObject("title");
    auto* r = obj->addComponent<Rotater>();
    float largestTilt = 0;
    int frames = 0;
    // The loop ends when angleSpeed is no longer positive, which marks the turn. 30 s are 1500
    // frames of 0.02 s, so 2000 is enough and still stops a timer that never turns.
    while (r->angleSpeed > 0 && frames < 2000) {
        eng.runFrame(20'000'000);
        ++frames;
        largestTilt = std::max(largestTilt, std::abs(obj->localRotation.z));
    }
    EXPECT_NEAR(frames * 0.02, 30.0, 0.05);
    EXPECT_FLOAT_EQ(r->timer, 30);
    // One frame more shows that the timer now counts down.
    eng.runFrame(20'000'000);
    EXPECT_LT(r->timer, 30);
    EXPECT_LE(largestTilt, 15.0f);
    EXPECT_GT(largestTilt, 14.9f);
}

}  // namespace
