/*
 * Plays levels through simulated frames and pointer holds, and checks the controller's timing,
 * phases, sound and level setup. The Playing fixture loads the scene and calls Play, so its tests
 * begin inside the one-second wait before level 1 takes input. Tests then overwrite the glass area
 * and the target share to get round numbers. A tick is three frames and pours 90 units, so an area
 * of 9000 is full after 100 ticks, hot and cold together.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "engine/scene/SceneObject.h"
#include "engine/sound/SoundSource.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gameplay/FallAnimation.h"
#include "gameplay/GameManager.h"
#include "gameplay/GameSceneFixture.h"
#include "gameplay/glassColorController.h"
#include "support/LogCapture.h"
#include "ui/UIController.h"

namespace {

using testsupport::GameScene;

struct Playing : ::testing::Test {
    void SetUp() override {
        scene.markLaunchedBefore(soundState);
        scene.load();
        scene.ui->Play();
    }
    // Google Test calls SetUp after construction, so a derived fixture can change this in its
    // constructor and still affect the scene.
    int soundState = 1;
    GameScene scene;
};

TEST(LevelController, CreationWritesZeroRecordsWhenTheLevelKeyIsMissing) {
    GameScene scene;
    // A score without a stored HighestLevelReached does not count as a record, so this 12 is
    // expected to be overwritten by 0. The -1 defaults below tell a stored zero from a missing
    // key.
    scene.engine.store().setInt("HighestScoreReached", 12);
    scene.load();
    EXPECT_EQ(scene.engine.store().getInt("HighestLevelReached", -1), 0);
    EXPECT_EQ(scene.engine.store().getInt("HighestScoreReached", -1), 0);
    EXPECT_EQ(scene.gm->highestScoreReached, 0);
    EXPECT_EQ(GameManager::Instance(), scene.gm);
}

TEST_F(Playing, TouchingWhileStoppedPoursNothingThenTheFirstTickPours) {
    GameManager& gm = *scene.gm;
    scene.pointer(true);
    scene.seconds(0.98);
    EXPECT_FALSE(gm.isRunning);
    EXPECT_EQ(gm.counter, 0);
    EXPECT_FALSE(gm.isStarted);
    EXPECT_FALSE(scene.hotHolder->getComponent<FallAnimation>()->isRunning);
    scene.seconds(0.05);  // the tick at 1.02 s is the first one running
    EXPECT_TRUE(gm.isRunning);
    // Together the two waits last 1.03 s, which takes in the tick at 1.02 s but not the one at
    // 1.05 s, so the count is exactly 1.
    EXPECT_EQ(gm.counter, 1);
    EXPECT_TRUE(scene.hotHolder->getComponent<FallAnimation>()->isRunning);
}

TEST_F(Playing, HotThenColdPourCountsTicksAndEndsTheLevelOnTheSecondLift) {
    GameManager& gm = *scene.gm;
    scene.seconds(1.0);
    scene.pointer(false);
    scene.seconds(0.1);  // lifting with nothing poured keeps the hot phase
    EXPECT_TRUE(gm.firstTime);
    EXPECT_TRUE(scene.hotHolder->activeSelf());

    gm.currentContainer->area = 9000;
    gm.containerComposition = 0.5f;
    scene.holdTicks(50);
    // The phase changes in a tick that sees the pointer up, and any three frames contain exactly
    // one tick.
    scene.seconds(0.03);
    EXPECT_FALSE(gm.firstTime);
    EXPECT_EQ(gm.hotValue, 50);
    EXPECT_FALSE(scene.hotHolder->activeSelf());
    EXPECT_TRUE(scene.coldHolder->activeSelf());
    EXPECT_NEAR(gm.currentContainer->GetFillLevel(), 0.5f, 1e-6f);

    // The counter starts again with the cold phase, so this pours 50 more ticks. The fill is read
    // before the next tick notices the lift and ends the level.
    scene.holdTicks(50);
    EXPECT_NEAR(gm.currentContainer->GetFillLevel(), 1.0f, 1e-6f);
    scene.seconds(0.03);
    EXPECT_EQ(gm.coldValue, 50);
    EXPECT_FALSE(gm.isRunning);
    EXPECT_EQ(gm.endMessage, "Awesome");
    // 100 ticks x 90 equals the area, and 50 / 100 equals the target, so the win earns both the
    // fill point and the share point.
    EXPECT_EQ(gm.score, 3);
}

TEST_F(Playing, PouringPastTheLimitInTheHotPhaseEndsTheLevelAsOverFill) {
    GameManager& gm = *scene.gm;
    scene.seconds(1.0);
    gm.currentContainer->area = 900;  // 1.1 x A = 990: the 12th tick (1080) passes it
    scene.pointer(true);
    // At least 16 ticks fit in here and the pointer is never lifted, so stopping at 12 is the
    // controller's own doing.
    scene.seconds(0.5);
    EXPECT_FALSE(gm.isRunning);
    EXPECT_EQ(gm.hotValue, 12);
    EXPECT_EQ(gm.coldValue, 0);
    EXPECT_EQ(gm.endMessage, "OverFill");
    EXPECT_EQ(scene.ui->gameOverText->text, "100%");
    // 1080 / 900 is 1.2, above the 1.05 that separates the low spill from the high one.
    EXPECT_TRUE(gm.currentContainer->glassObject->child(2)->activeSelf());  // high spill
}

TEST_F(Playing, TheTickThatEndsTheColdPhaseStillMovesTheColour) {
    GameManager& gm = *scene.gm;
    scene.seconds(1.0);
    gm.currentContainer->area = 9000;
    scene.holdTicks(50);
    scene.seconds(0.03);
    auto* colour = gm.currentContainer->glassObject->child(0)->getComponent<glassColorController>();
    const float before = colour->saturation();
    scene.pointer(true);
    scene.seconds(2.0);  // 1.1 x A = 9900 is passed by the 61st cold tick
    EXPECT_FALSE(gm.isRunning);
    // 50 hot and 60 cold ticks make exactly 9900, which is not yet past the limit; the 61st brings
    // 9990. The two seconds leave room for 66 ticks.
    EXPECT_EQ(gm.coldValue, 61);
    // 61 colour steps: falling until below 0.1, then rising.
    float expected = before;
    float direction = -1;
    // Repeats the additions one by one so that float rounding builds up as in the controller. From
    // 0.5 the value falls for about 40 steps, turns just below 0.1 and climbs back to about 0.3.
    // The step that crosses 0.1 only flips the direction; the rise starts with the next one.
    for (int i = 0; i < 61; ++i) {
        expected += direction * 0.01f;
        if (expected < 0.1f && direction < 0) direction = 1;
    }
    EXPECT_FLOAT_EQ(colour->saturation(), expected);
    EXPECT_FLOAT_EQ(colour->currentHue(), 0.55f);
}

TEST_F(Playing, PourSoundIsAudibleOnlyWhilePouringWithSoundOn) {
    GameManager& gm = *scene.gm;
    engine::SoundSource& effect = *scene.ui->effectSystem;
    scene.seconds(1.0);
    gm.currentContainer->area = 9000;
    scene.pointer(true);
    scene.seconds(0.1);
    EXPECT_TRUE(gm.soundPlaying);
    EXPECT_FLOAT_EQ(effect.volume(), GameManager::MAX_FILL_VOLUME);
    scene.pointer(false);
    // Any 0.05 s contains at least one tick, so the lift has been noticed by the time the volume
    // is read.
    scene.seconds(0.05);
    EXPECT_FALSE(gm.soundPlaying);
    EXPECT_FLOAT_EQ(effect.volume(), 0.0f);
}

struct PlayingMuted : Playing {
    PlayingMuted() { soundState = 0; }
};

TEST_F(PlayingMuted, PourSoundStaysSilent) {
    scene.seconds(1.0);
    scene.gm->currentContainer->area = 9000;
    scene.pointer(true);
    scene.seconds(0.1);
    // Shows that water really was poured, so the silence comes from the sound setting and not from
    // an idle game.
    EXPECT_GT(scene.gm->counter, 0);
    EXPECT_FALSE(scene.gm->soundPlaying);
    EXPECT_FLOAT_EQ(scene.ui->effectSystem->volume(), 0.0f);
}

TEST_F(Playing, LevelsPickGlassAndTargetWithinTheirRules) {
    GameManager& gm = *scene.gm;
    testsupport::LogCapture log;
    std::set<Shape> shapes;
    for (int level = 1; level <= 60; ++level) {
        // Play has already set up level 1, so NextLevel is called only from level 2 on.
        if (level > 1) gm.NextLevel();
        ASSERT_EQ(gm.levelNo, level);
        if (level <= 3) {
            EXPECT_EQ(gm.currentContainer, gm.allGlass[0]);
        }
        shapes.insert(gm.currentContainer->shape);
        // Rounded because a float share such as 0.35 may come out just under 35 when multiplied by
        // 100, and truncating it would fail the multiple-of-5 check.
        const int percent = static_cast<int>(std::lround(gm.containerComposition * 100));
        EXPECT_EQ(percent % 5, 0);
        EXPECT_GE(percent, 20);
        EXPECT_LE(percent, 80);
        EXPECT_EQ(scene.ui->compositionValText->text, std::to_string(percent) + "%");
        for (Container* c : gm.allGlass) EXPECT_EQ(c->glassObject->activeSelf(), c == gm.currentContainer);
        EXPECT_FLOAT_EQ(gm.currentContainer->GetFillLevel(), 0.0f);
        const engine::Color c = gm.currentContainer->glassObject->find("Fill")->getComponent<engine::Image>()->color;
        const engine::Color w = GameScene::initialLiquid();
        // Colour channels may carry small errors from the HSV conversion, so they get a tolerance;
        // alpha is compared exactly.
        EXPECT_NEAR(c.r, w.r, 1e-5f);
        EXPECT_NEAR(c.g, w.g, 1e-5f);
        EXPECT_NEAR(c.b, w.b, 1e-5f);
        EXPECT_EQ(c.a, 1.0f);
    }
    // Levels 4 to 60 give 57 picks in which each of the four shapes has to turn up. The fixture's
    // fixed default seed is passed to the engine for this run.
    EXPECT_EQ(shapes.size(), 4u);
    EXPECT_EQ(log.count(engine::LogLevel::Info, "This is level 60. Composition required is "), 1);
    EXPECT_EQ(log.count(engine::LogLevel::Info, "Composition Area "), 59);  // level 1 began before the capture
}

TEST_F(Playing, StartGameResetsTheGameAndWaitsOneSecond) {
    GameManager& gm = *scene.gm;
    // Leftovers of an earlier game, set to values that StartGame has to replace.
    gm.score = 5;
    gm.levelNo = 7;
    gm.soundPlaying = true;
    gm.StartGame();
    EXPECT_EQ(gm.levelNo, 1);
    EXPECT_EQ(gm.score, 0);
    EXPECT_FALSE(gm.soundPlaying);
    EXPECT_EQ(scene.ui->levelText->text, "0");
    EXPECT_FALSE(gm.isRunning);
    scene.seconds(1.0);
    EXPECT_TRUE(gm.isRunning);
}

}  // namespace
