/*
 * Checks how cold water changes the colour of the liquid. GetHotting begins a cold phase by
 * pointing the direction downwards, and each MoheRangDe call then moves the saturation by 0.01;
 * once it drops below 0.1, the hue jumps to 0.55 and the saturation climbs. Two tests call the
 * component directly, and the last one reaches it through a real game with pointer holds.
 */
#include <gtest/gtest.h>

#include "engine/base/Math.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "gameplay/GameManager.h"
#include "gameplay/GameSceneFixture.h"
#include "gameplay/glassColorController.h"

namespace {

using testsupport::GameScene;

struct Colour : ::testing::Test {
    void SetUp() override {
        scene.load();
        fill = scene.glasses[0]->child(0)->getComponent<engine::Image>();
        colour = scene.glasses[0]->child(0)->getComponent<glassColorController>();
        engine::rgbToHsv(GameScene::initialLiquid(), hue, sat, value);
    }
    void expectDrawn(float h, float s) const {
        // Uses the initial brightness throughout, since the steps change only hue and saturation.
        const engine::Color want = engine::hsvToRgb(h, s, value);
        EXPECT_NEAR(fill->color.r, want.r, 1e-5f);
        EXPECT_NEAR(fill->color.g, want.g, 1e-5f);
        EXPECT_NEAR(fill->color.b, want.b, 1e-5f);
        EXPECT_EQ(fill->color.a, 1.0f);
    }
    GameScene scene;
    engine::Image* fill = nullptr;
    glassColorController* colour = nullptr;
    float hue = 0, sat = 0, value = 0;
};

TEST_F(Colour, PalesThenSwitchesToBlueAndDeepens) {
    expectDrawn(hue, sat);  // a hot phase alone keeps the initial colour
    colour->GetHotting(40);
    colour->MoheRangDe(123);  // the argument changes nothing
    expectDrawn(hue, sat - 0.01f);

    float s = colour->saturation();
    int steps = 1;
    // The limit of 100 ends the loop if the hue never switches; from 0.5 the switch is due after
    // about 41 steps.
    while (colour->currentHue() != 0.55f && steps < 100) {
        colour->MoheRangDe(0);
        ++steps;
        if (colour->currentHue() != 0.55f) {
            EXPECT_FLOAT_EQ(colour->saturation(), s - 0.01f);
        }
        s = colour->saturation();
    }
    // The switch comes on the first step below 0.1, at the same pale saturation.
    EXPECT_LT(colour->saturation(), 0.1f);
    EXPECT_GE(colour->saturation() + 0.01f, 0.1f);
    EXPECT_EQ(colour->currentDirection(), 1);
    expectDrawn(0.55f, colour->saturation());

    for (int i = 0; i < 120; ++i) colour->MoheRangDe(0);
    EXPECT_GT(colour->saturation(), 1.0f);
    // From about 0.09, 120 steps lead to about 1.29. At this hue red is value x (1 - saturation),
    // so it ends near -0.29.
    EXPECT_LT(fill->color.r, 0.0f);  // unclamped: the blue saturates on screen
    EXPECT_FLOAT_EQ(colour->currentHue(), 0.55f);
}

TEST_F(Colour, NextColdPhaseCarriesTheSaturationAndSwitchesAtOnceWhenLow) {
    colour->GetHotting(10);
    while (colour->currentHue() != 0.55f) colour->MoheRangDe(0);
    const float low = colour->saturation();
    // A new cold phase resets the direction but keeps the saturation, which is already below 0.1
    // here.
    colour->GetHotting(10);
    EXPECT_EQ(colour->saturation(), low);
    EXPECT_EQ(colour->currentDirection(), -1);
    colour->MoheRangDe(0);
    EXPECT_FLOAT_EQ(colour->currentHue(), 0.55f);  // already below 0.1 + 0.01: blue on the first tick
    EXPECT_FLOAT_EQ(colour->saturation(), low - 0.01f);
}

TEST_F(Colour, FirstColdTickOfAGameChangesTheColour) {
    scene.markLaunchedBefore();
    scene.gm->StartGame();
    scene.seconds(1.0);
    scene.gm->currentContainer->area = 9000;
    scene.holdTicks(20);
    scene.seconds(0.03);
    expectDrawn(hue, sat);
    // The count restarts after the hot phase, so this stops right after the first cold tick, when
    // exactly one colour step has been made.
    scene.holdTicks(1);
    expectDrawn(hue, sat - 0.01f);
}

}  // namespace
