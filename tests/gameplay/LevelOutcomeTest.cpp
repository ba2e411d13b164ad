#include <gtest/gtest.h>

#include <string>

#include "engine/scene/SceneObject.h"
#include "engine/time/AnimationPlayer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gameplay/GameManager.h"
#include "gameplay/GameSceneFixture.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "ui/UIController.h"

namespace {

using testsupport::GameScene;

enum class Spill { None, Low, High };

struct Outcome {
    float area;
    float target;
    int hot;
    int cold;
    const char* message;  // word or reason
    int points;
    Spill spill;
};

// A = 9000, T = 0.5 unless noted; V = ticks x 90, H = hot / (hot + cold).
const Outcome kOutcomes[] = {
    {9000, 0.5f, 50, 50, "Awesome", 3, Spill::None},    // V = A, H = T
    {9000, 0.5f, 49, 48, "Awesome", 3, Spill::None},    // V = 8730 just above 0.96 A
    {9000, 0.5f, 48, 48, "Great", 2, Spill::None},      // V = 0.96 A exactly: no fill point
    {9000, 0.5f, 51, 51, "Great", 2, Spill::None},      // V = 1.02 A exactly: wins, no fill point
    {9000, 0.5f, 48, 52, "Great", 2, Spill::None},      // H = T - 0.02 exactly: no share point
    {9000, 0.5f, 52, 48, "Great", 2, Spill::None},      // H = T + 0.02 exactly: no share point
    {9000, 0.5f, 49, 51, "Awesome", 3, Spill::None},    // H = 0.49 inside the share point
    {9000, 0.5f, 44, 56, "Great", 2, Spill::None},      // H = T - 0.06 exactly: still wins
    {9000, 0.5f, 56, 44, "Great", 2, Spill::None},      // H = T + 0.06 exactly: still wins
    {9000, 0.5f, 44, 52, "Good", 1, Spill::None},       // V = 0.96 A, H = 0.458
    {9000, 0.5f, 43, 57, "Too Cold", 0, Spill::None},   // H = 0.43
    {9000, 0.5f, 57, 43, "Too Hot", 0, Spill::None},    // H = 0.57
    {9000, 0.5f, 39, 39, "UnderFill", 0, Spill::None},  // V = 7019.9995 < A x 0.78000003 = 7020.0005
    {8999.999f, 0.5f, 39, 39, "Great", 2, Spill::None}, // the same V is exactly the least volume here
    {8999.999f, 0.5f, 39, 38, "UnderFill", 0, Spill::None},
    {9000, 0.5f, 10, 50, "UnderFill", 0, Spill::None},  // under-filled and too cold: volume first
    {9000, 0.5f, 52, 51, "OverFill", 0, Spill::Low},    // V = 9270 just above 1.02 A
    {9000, 0.5f, 53, 52, "OverFill", 0, Spill::Low},    // V = 1.05 A exactly: low spill
    {9000, 0.5f, 53, 53, "OverFill", 0, Spill::High},   // V = 9540 above 1.05 A
    {9000, 0.5f, 100, 10, "OverFill", 0, Spill::High},  // over-filled and too hot: volume first
    {9000, 0.5f, 111, 0, "OverFill", 0, Spill::High},   // the automatic end in the hot phase
    {9000, 0.2f, 26, 74, "Great", 2, Spill::None},      // T = 0.2: H = 0.26 is T + 0.06 exactly
    {9000, 0.2f, 27, 73, "Too Hot", 0, Spill::None},
    {9000, 0.8f, 74, 26, "Great", 2, Spill::None},      // T = 0.8: H = 0.74 is T - 0.06 exactly
};

class Judged : public ::testing::TestWithParam<Outcome> {};

TEST_P(Judged, PointsOrReasonAndSpill) {
    const Outcome& o = GetParam();
    GameScene scene;
    scene.markLaunchedBefore();
    scene.load();
    GameManager& gm = *scene.gm;
    gm.highestScoreReached = 100;  // keep the high-score notice out of this table
    gm.StartGame();
    gm.currentContainer->area = o.area;
    gm.containerComposition = o.target;
    gm.hotValue = o.hot;
    gm.coldValue = o.cold;
    gm.EndLevel();

    EXPECT_FALSE(gm.isRunning);
    EXPECT_EQ(gm.endMessage, o.message);
    EXPECT_EQ(gm.score, o.points);
    const int percent = static_cast<int>(static_cast<float>(o.hot) / static_cast<float>(o.hot + o.cold) * 100.0f);
    EXPECT_EQ(scene.ui->gameOverText->text, std::to_string(percent) + "%");
    engine::SceneObject* glass = gm.currentContainer->glassObject;
    EXPECT_EQ(glass->child(2)->activeSelf(), o.spill == Spill::High);
    EXPECT_EQ(glass->child(3)->activeSelf(), o.spill == Spill::Low);
    EXPECT_EQ(glass->child(4)->activeSelf(), o.spill != Spill::None);
    EXPECT_FALSE(scene.hotHolder->activeSelf());
    EXPECT_FALSE(scene.coldHolder->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Table, Judged, ::testing::ValuesIn(kOutcomes));

// A scene with one game started and a level ready to judge as A = 9000, T = 0.5.
struct Judging {
    explicit Judging(std::filesystem::path dir = {}) : scene(std::move(dir)) {
        scene.markLaunchedBefore();
        scene.load();
        scene.ui->Play();  // the game screen, so that the game-over panel comes in
    }
    void judge(int hot, int cold) {
        scene.gm->currentContainer->area = 9000;
        scene.gm->containerComposition = 0.5f;
        scene.gm->hotValue = hot;
        scene.gm->coldValue = cold;
        scene.gm->EndLevel();
    }
    GameScene scene;
};

TEST(LevelOutcome, WonLevelPraisesScoresAndStartsTheNextLevelOneSecondLater) {
    Judging j;
    testsupport::LogCapture log;
    j.judge(50, 50);
    GameManager& gm = *j.scene.gm;
    UIController& ui = *j.scene.ui;
    EXPECT_EQ(ui.messageWindow->text, "Awesome");
    EXPECT_TRUE(ui.messageBox->activeSelf());
    EXPECT_EQ(ui.madResult->text, "50%");
    EXPECT_EQ(ui.levelText->text, "3");
    EXPECT_EQ(ui.deetsPanel->getComponent<engine::AnimationPlayer>()->lastPlayed(), "scoreIncrease");
    EXPECT_TRUE(j.scene.hotPitcher->activeSelf());
    EXPECT_FALSE(j.scene.hotHolder->activeSelf());
    EXPECT_EQ(log.count(engine::LogLevel::Info, "HotLevel 50\t ColdLevel50"), 1);

    j.scene.seconds(0.95);
    EXPECT_EQ(gm.levelNo, 1);
    j.scene.seconds(0.1);
    EXPECT_EQ(gm.levelNo, 2);
    EXPECT_TRUE(gm.isRunning);
    EXPECT_TRUE(j.scene.hotHolder->activeSelf());
    EXPECT_EQ(log.count(engine::LogLevel::Info, "This is level 2. Composition required is "), 1);
}

TEST(LevelOutcome, LostLevelWithoutNewBestShowsPictureOnlyForTooCold) {
    Judging j;
    j.judge(43, 57);
    UIController& ui = *j.scene.ui;
    EXPECT_FALSE(ui.gameOverMessage->object().activeSelf());
    EXPECT_TRUE(ui.gameOverTextBg->enabled());
    EXPECT_EQ(ui.gameOverTextBg->sprite, ui.spriteTooCold);
    EXPECT_EQ(ui.gameElements->getComponent<engine::AnimationPlayer>()->lastPlayed(),
              "gamesPanelAnimationGameToHome1");
    EXPECT_EQ(j.scene.engine.device().vibrationCount(), 1);
    EXPECT_EQ(j.scene.engine.store().getInt("HighestScoreReached"), 0);
}

TEST(LevelOutcome, NewBestScoreAppendsTheNoticeAndReplacesThePicture) {
    Judging j;
    j.scene.gm->score = 4;
    j.judge(57, 43);
    UIController& ui = *j.scene.ui;
    const std::string expected = "Too Hot\n <color=#ff0000ff>HIGH SCORE BROKEN!!</color>";
    EXPECT_EQ(j.scene.gm->endMessage, expected);
    EXPECT_TRUE(ui.gameOverMessage->object().activeSelf());
    EXPECT_EQ(ui.gameOverMessage->text, expected);
    EXPECT_EQ(ui.gameOverTextBg->sprite, nullptr);
    EXPECT_TRUE(ui.gameOverTextBg->enabled());
    EXPECT_EQ(ui.highScore->text, "4");
}

TEST(LevelOutcome, UnderFillLogsTheBoundAndHidesThePicture) {
    Judging j;
    testsupport::LogCapture log;
    j.judge(39, 39);
    EXPECT_EQ(log.count(engine::LogLevel::Info, "Container Area is 9000 made fill is 7019.9995"), 1);
    EXPECT_EQ(log.count(engine::LogLevel::Info, "Container composition is 0.5 Made composition0.5"), 1);
    EXPECT_EQ(log.count(engine::LogLevel::Info, "7020.0005"), 1);
    EXPECT_EQ(log.count(engine::LogLevel::Info, "Game is Finished. Your score is 1"), 1);
    EXPECT_FALSE(j.scene.ui->gameOverTextBg->enabled());
    EXPECT_EQ(j.scene.ui->gameOverMessage->text, "UnderFill");
}

TEST(LevelOutcome, RecordsAreStoredAndReadBackAtTheNextCreation) {
    testsupport::TempDir dir;
    {
        Judging j(dir.path());
        GameManager& gm = *j.scene.gm;
        gm.levelNo = 5;
        gm.score = 7;
        j.judge(43, 57);
        EXPECT_EQ(gm.highestLevelReached, 5);
        EXPECT_EQ(gm.highestScoreReached, 7);
    }
    GameScene again(dir.path());
    again.load();
    EXPECT_EQ(again.gm->highestLevelReached, 5);
    EXPECT_EQ(again.gm->highestScoreReached, 7);
    EXPECT_EQ(again.ui->highScore->text, "7");
}

TEST(LevelOutcome, ScoreZeroWithBestZeroIsNoNewBest) {
    Judging j;
    j.judge(43, 57);
    EXPECT_EQ(j.scene.gm->endMessage, "Too Cold");
    EXPECT_FALSE(j.scene.engine.store().hasKey("PostLater") && j.scene.engine.store().getInt("PostLater") == 1);
}

}  // namespace
