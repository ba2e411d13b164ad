/*
 * Drives the whole game scene through the calls behind its buttons and checks the panels, fades,
 * sounds and stored settings that result. Each test builds its own GameScene, marks it as launched
 * before unless the first launch is the subject, and only then loads it. Animated results are read
 * after scene.seconds() has run enough frames for them to finish, while plain switches are checked
 * straight after the call.
 */
#include <gtest/gtest.h>

#include "engine/scene/SceneObject.h"
#include "engine/sound/SoundSource.h"
#include "engine/time/AnimationPlayer.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "gameplay/GameManager.h"
#include "gameplay/GameSceneFixture.h"
#include "ui/TutorialManager.h"
#include "ui/UIController.h"

namespace {

using testsupport::GameScene;

// Press and release each get a frame of their own, so the scene sees the pointer down and then up.
// One call turns one tutorial page.
void tap(GameScene& s) {
    s.pointer(true);
    s.frames(1);
    s.pointer(false);
    s.frames(1);
}

TEST(UIController, FirstLaunchPlaysTheTutorialThenStartsTheGame) {
    GameScene scene;
    scene.load();
    // The default of -1 tells a missing entry from a stored one, so this proves that the first
    // launch wrote the value 1.
    EXPECT_EQ(scene.engine.store().getInt("soundState", -1), 1);
    EXPECT_TRUE(scene.ui->firstLaunchPending());
    scene.ui->Play();
    EXPECT_TRUE(scene.tutorial->tutorialPanel->activeSelf());
    EXPECT_EQ(scene.gm->levelNo, 0);
    EXPECT_EQ(scene.tutorial->baseText->getComponent<engine::Text>()->text, "1/3");
    tap(scene);
    EXPECT_EQ(scene.tutorial->baseText->getComponent<engine::Text>()->text, "2/3");
    tap(scene);
    EXPECT_EQ(scene.gm->levelNo, 0);
    // The third tap leaves page 3/3, which closes the tutorial and starts level 1 without another
    // call to Play().
    tap(scene);
    EXPECT_FALSE(scene.tutorial->tutorialPanel->activeSelf());
    EXPECT_FALSE(scene.tutorial->enabled());
    EXPECT_EQ(scene.gm->levelNo, 1);
    EXPECT_TRUE(scene.ui->buttonBack->activeSelf());
    EXPECT_FALSE(scene.ui->buttonSound->activeSelf());
    // One more tap, now during the game, must not bring the tutorial back.
    tap(scene);
    EXPECT_FALSE(scene.tutorial->running());
}

TEST(UIController, LaterLaunchPlaysAtOnceAndHelpRunsTheTutorialBeforeTheGame) {
    GameScene scene;
    // This has to come before load(), because the tutorial's state is already checked right after
    // loading.
    scene.markLaunchedBefore();
    scene.load();
    EXPECT_FALSE(scene.tutorial->enabled());
    scene.ui->Help();
    EXPECT_TRUE(scene.tutorial->tutorialPanel->activeSelf());
    for (int i = 0; i < 3; ++i) tap(scene);
    EXPECT_EQ(scene.gm->levelNo, 1);
    scene.ui->gameToHome();
    scene.ui->Help();  // a second run starts again at page 1
    // page() counts from 0 while the text counts from 1, so page 0 reads "1/3".
    EXPECT_EQ(scene.tutorial->page(), 0);
    EXPECT_EQ(scene.tutorial->baseText->getComponent<engine::Text>()->text, "1/3");
    EXPECT_TRUE(scene.pages[0]->activeSelf());
    EXPECT_EQ(scene.tutorial->tutorialImages[0]->size.y, 640.0f);
}

TEST(UIController, SoundToggleShowsAndStoresEachTime) {
    GameScene scene;
    scene.markLaunchedBefore();
    scene.load();
    UIController& ui = *scene.ui;
    auto* icon = ui.soundOff->getComponent<engine::Image>();
    EXPECT_EQ(icon->sprite, ui.spriteSoundOn);
    ui.SoundFunc();
    EXPECT_EQ(ui.soundState, 0);
    EXPECT_EQ(scene.engine.store().getInt("soundState"), 0);
    // Switching sound off deactivates the whole sound system object as well as changing the icon
    // and the stored value.
    EXPECT_FALSE(ui.soundSystem->object().activeSelf());
    EXPECT_EQ(icon->sprite, ui.spriteSoundOff);
    ui.SoundFunc();
    EXPECT_EQ(scene.engine.store().getInt("soundState"), 1);
    EXPECT_TRUE(ui.soundSystem->object().activeSelf());
    EXPECT_EQ(icon->sprite, ui.spriteSoundOn);
}

TEST(UIController, ScreensSwitchWithPanelsAndFades) {
    GameScene scene;
    scene.markLaunchedBefore();
    scene.load();
    UIController& ui = *scene.ui;
    ui.Play();
    scene.seconds(0.3);
    // The side pieces stand at 408 either side of the centre during the game and at 1008 on the
    // home screen, so each travels 600 units within the 0.3 seconds.
    EXPECT_FLOAT_EQ(ui.deetsLeft->localPosition.x, -408);
    EXPECT_FLOAT_EQ(ui.deetsRight->localPosition.x, 408);
    EXPECT_FLOAT_EQ(ui.highScore->color.a, 0);
    EXPECT_EQ(ui.homePanel->getComponent<engine::AnimationPlayer>()->lastPlayed(), "homePanelAnimationHomeToGame");
    EXPECT_FALSE(ui.promoteDialog->activeSelf());
    ui.gameToHome();
    scene.seconds(0.3);
    EXPECT_FLOAT_EQ(ui.deetsLeft->localPosition.x, -1008);
    EXPECT_FLOAT_EQ(ui.deetsRight->localPosition.x, 1008);
    EXPECT_FLOAT_EQ(ui.title->getComponent<engine::Image>()->color.a, 1);
    EXPECT_TRUE(ui.buttonSound->activeSelf());
    EXPECT_FALSE(ui.buttonBack->activeSelf());
    EXPECT_EQ(ui.gameElements->getComponent<engine::AnimationPlayer>()->lastPlayed(),
              "gamesPanelAnimationGameToHome");
}

TEST(UIController, GameOverPanelHidesWhileTheHomeScreenIsUp) {
    GameScene scene;
    scene.markLaunchedBefore();
    scene.load();
    UIController& ui = *scene.ui;
    ui.ShowGameOverPanel(true);
    scene.seconds(0.3);
    // Play() has not been called yet, so the home screen is still up and the request leaves the
    // restart button inactive and the text background at scale 0.
    EXPECT_FALSE(ui.gameOverRestart->object().activeSelf());
    EXPECT_FLOAT_EQ(ui.gameOverTextBg->object().localScale.x, 0);
    ui.Play();
    ui.ShowGameOverPanel(true);
    scene.seconds(0.3);
    EXPECT_TRUE(ui.gameOverRestart->object().activeSelf());
    EXPECT_FLOAT_EQ(ui.gameOverRestart->color.a, 1);
    EXPECT_FLOAT_EQ(ui.gameOverTextBg->object().localScale.y, 1);
    ui.SetGameOverMessage("OverFill");
    EXPECT_TRUE(ui.gameOverMessage->object().activeSelf());
    // An empty optional hides the message object, whereas a text shows it.
    ui.SetGameOverMessage(std::nullopt);
    EXPECT_FALSE(ui.gameOverMessage->object().activeSelf());
}

TEST(UIController, EachMessageClosesThreeSecondsAfterItsOwnCall) {
    GameScene scene;
    scene.markLaunchedBefore();
    scene.load();
    UIController& ui = *scene.ui;
    ui.MessagePopUp("Good");
    scene.seconds(1.0);
    ui.MessagePopUp("Great");
    EXPECT_EQ(ui.messageWindow->text, "Great");
    // This makes 2.95 seconds since "Good" and 1.95 since "Great". The next 0.1 passes the first
    // call's three seconds at 3.05, so the box closes although "Great" has had only 2.05.
    scene.seconds(1.95);
    EXPECT_TRUE(ui.messageBox->activeSelf());
    scene.seconds(0.1);
    EXPECT_FALSE(ui.messageBox->activeSelf());  // the first call's close, while "Great" is up
}

TEST(UIController, MadResultSlidesInAndHighScoreShowsItsNumber) {
    GameScene scene;
    scene.markLaunchedBefore();
    scene.load();
    UIController& ui = *scene.ui;
    ui.showMadResult(45);
    EXPECT_EQ(ui.madResult->text, "45%");
    // The result starts at x = -800 and slides 580 units to -220, with y staying at -400.
    EXPECT_EQ(ui.madResult->object().localPosition, (engine::Vec3{-800, -400, 0}));
    scene.seconds(0.55);
    EXPECT_EQ(ui.madResult->object().localPosition, (engine::Vec3{-220, -400, 0}));
    ui.hideMadResult();
    scene.seconds(0.3);
    EXPECT_FLOAT_EQ(ui.madResult->color.a, 0);
    // Hiding only fades the text to alpha 0; its object stays active.
    EXPECT_TRUE(ui.madResult->object().activeSelf());
    ui.UpdateHighScore(1234);
    EXPECT_EQ(ui.highScore->text, "1234");
}

TEST(UIController, LeaderboardOpensTheNamePanelUntilANameIsStored) {
    GameScene scene;
    scene.markLaunchedBefore();
    scene.load();
    UIController& ui = *scene.ui;
    ui.LeaderBoard();
    EXPECT_TRUE(ui.firstPanel->activeSelf());
    const std::string proposal = ui.firstPanel->find("NameInput")->getComponent<engine::InputField>()->text;
    // The proposed name is "Player" followed by four more characters, 6 + 4 = 10.
    ASSERT_EQ(proposal.size(), 10u);
    EXPECT_EQ(proposal.substr(0, 6), "Player");
    EXPECT_FALSE(ui.leaderPanal->activeSelf());
    // Once the store has a PLAYER_NAME entry, the same call opens the leaderboard instead of the
    // name panel.
    scene.engine.store().setString("PLAYER_NAME", "");
    ui.LeaderBoard();
    EXPECT_TRUE(ui.leaderPanal->activeSelf());
}

}  // namespace
