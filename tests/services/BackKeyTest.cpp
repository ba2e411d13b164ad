/*
 * Plays the real game scenes without a display and checks what the back keys and the on-screen
 * back button do in each state. During a level or on the game over panel, back leads home; on the
 * home screen, Escape quits. Tests advance time in frames of 1/60 s, so each wait is a frame count
 * long enough for the change to finish. The loading test also follows the logo cover and the host
 * calls made when a back key is released.
 */
#include <gtest/gtest.h>

#include "engine/sound/SoundSource.h"
#include "engine/ui/Image.h"
#include "gameplay/FallAnimation.h"
#include "gameplay/GameManager.h"
#include "services/GameWorld.h"
#include "ui/LoadingHide.h"
#include "ui/UIController.h"

namespace {

using engine::Key;

// Starts with a level already running. The setting is stored before the scene loads, and the
// singletons are read only after the scene has run.
struct InGame : testsupport::GameWorld {
    InGame() {
        engine.store().setInt("soundState", 1);  // not the first launch: no tutorial
        engine.loadScene(1);
        frames(2);
        ui = UIController::Instance();
        gm = GameManager::Instance();
        ui->Play();
        // 70 frames are about 1.17 s, just past that second.
        frames(70);  // the tick takes input one second after the start
    }
    FallAnimation* hotFall() const { return gm->hotPitcher->parent()->getComponent<FallAnimation>(); }
    bool homeUp() const { return ui->homePanel->child(0)->activeInHierarchy(); }

    UIController* ui = nullptr;
    GameManager* gm = nullptr;
};

// The pointer stays down while Escape is pressed, so the key alone must stop the pour.
TEST(BackKeyTest, DuringALevelStopsThePourAndGoesHome) {
    InGame g;
    g.engine.input().setPointerDown(true);
    g.frames(20);
    // Without a running level and pour, the checks after the key would prove nothing.
    ASSERT_TRUE(g.gm->isRunning);
    ASSERT_TRUE(g.hotFall()->isRunning);

    g.key(Key::Escape);
    EXPECT_FALSE(g.hotFall()->isRunning);
    EXPECT_FALSE(g.gm->isRunning);
    EXPECT_EQ(g.ui->effectSystem->volume(), 0.0f);
    g.engine.input().setPointerDown(false);
    // Two seconds for the way home; the checks above hold at once, without this wait.
    g.frames(120);
    EXPECT_TRUE(g.homeUp());
    EXPECT_TRUE(g.ui->buttonSound->activeSelf());
    EXPECT_FALSE(g.ui->buttonBack->activeSelf());
    EXPECT_FALSE(g.engine.quitRequested());
}

TEST(BackKeyTest, OnTheGameOverPanelHidesRestartAndGoesHomeThenQuits) {
    InGame g;
    // Holding on and on overfills the glass: the level is lost.
    g.engine.input().setPointerDown(true);
    // Ends as soon as the level is lost. The cap of 1200 frames, 20 s, keeps a level that never
    // ends from hanging the test.
    for (int i = 0; i < 1200 && g.gm->isRunning; ++i) g.frames(1);
    g.engine.input().setPointerDown(false);
    g.frames(120);
    engine::SceneObject* restart = &g.ui->gameOverRestart->object();
    ASSERT_FALSE(g.gm->isRunning);
    ASSERT_TRUE(restart->activeInHierarchy());

    g.key(Key::Escape);
    // The button is hidden right after the key, before the home panel is up.
    EXPECT_FALSE(restart->activeSelf());
    g.frames(120);
    EXPECT_TRUE(g.homeUp());
    EXPECT_FALSE(g.engine.quitRequested());

    // The same key now meets the home screen, where it quits with code 0.
    g.key(Key::Escape);
    EXPECT_TRUE(g.engine.quitRequested());
    EXPECT_EQ(g.engine.exitCode(), 0);
}

TEST(BackKeyTest, TheOnScreenButtonLeavesTheGameLikeTheKey) {
    InGame g;
    g.engine.clickObject(g.ui->buttonBack);
    g.frames(120);
    EXPECT_TRUE(g.homeUp());
    EXPECT_FALSE(g.engine.quitRequested());
}

TEST(LoadingTest, TheLogoSceneLeadsToTheGameAndTheCoverGoesOnce) {
    // This static flag outlives a world; if still set from an earlier test, the cover would count
    // as already hidden.
    LoadingHide::fakeLoadingHided = false;
    testsupport::GameWorld w;
    w.engine.loadScene(0);
    // 20 frames are 0.33 s: the game scene is up, but the cover still stands and falls within the
    // next two frames.
    w.frames(20);
    EXPECT_NE(UIController::Instance(), nullptr);  // the game scene after 0.2 s
    EXPECT_EQ(w.hostCalls("hideLogoView"), 0);
    EXPECT_TRUE(w.backends->hostPresenter().coverShown());
    w.frames(2);
    EXPECT_EQ(w.hostCalls("hideLogoView"), 1);
    EXPECT_FALSE(w.backends->hostPresenter().coverShown());

    // Loading the game scene again must not send a second hide call.
    w.engine.loadScene(1);
    w.frames(30);
    EXPECT_EQ(w.hostCalls("hideLogoView"), 1);

    w.key(Key::Backspace);
    w.key(Key::Backspace);
    EXPECT_EQ(w.hostCalls("backKeyPressed"), 2);
    // Both back keys let go in the same frame (Escape on the home screen): one release, one call.
    w.engine.input().setKeyDown(Key::Escape, true);
    // Set by hand, because key() releases its key before another could be pressed.
    w.engine.input().setKeyDown(Key::Backspace, true);
    w.frames(1);
    w.engine.input().setKeyDown(Key::Escape, false);
    w.engine.input().setKeyDown(Key::Backspace, false);
    w.frames(1);
    EXPECT_EQ(w.hostCalls("backKeyPressed"), 3);
    EXPECT_TRUE(w.engine.quitRequested()) << "Escape on the home screen also quits";
}

}  // namespace
