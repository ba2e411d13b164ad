/*
 * Builds the game scene in one pass. The controllers go onto one object first, because the
 * builders take references to them and store in them pointers to the parts they make. What links
 * parts from different builders is wired last.
 */
#include "app/GameScene.h"

#include "app/AudioBuilder.h"
#include "app/BackgroundBuilder.h"
#include "app/ContinueDialogBuilder.h"
#include "app/DialogBuilders.h"
#include "app/GameScreenBuilder.h"
#include "app/HomeScreenBuilder.h"
#include "app/LeaderboardBuilder.h"
#include "app/SceneKit.h"
#include "engine/Engine.h"
#include "engine/ui/Image.h"
#include "foundation/AppSettings.h"
#include "foundation/SettingsTable.h"
#include "gameplay/GameManager.h"
#include "services/ServiceSettings.h"
#include "ui/BackButton.h"
#include "ui/LoadingHide.h"
#include "ui/TutorialManager.h"
#include "ui/UIController.h"

namespace app {

void buildGameScene(engine::Engine& engine, engine::Scene&) {
    buildBackground(engine);

    auto* controller = makeObject(engine, "GameController", nullptr, {0, 0}, {0, 0});
    auto* game = controller->addComponent<GameManager>();
    auto* ui = controller->addComponent<UIController>();
    auto* tutorial = controller->addComponent<TutorialManager>();
    // The back key on every screen; the on-screen button adds presses in game.
    auto* backKey = controller->addComponent<BackButton>();
    // This BackButton sits on an object with no size or picture, so it is left to the key alone.
    backKey->takesPresses = false;
    controller->addComponent<LoadingHide>();
    ui->storeHost = ServiceSettings::androidStoreWebHost();
    ui->developerId = AppSettings::get(settings::DEVELOPER_ID);

    buildHomeScreen(engine, *ui);
    buildGameScreen(engine, *game, *ui);
    buildTutorial(engine, *tutorial);
    buildLeaderboardPanels(engine, *ui);
    buildContinueDialog(engine);
    buildAudio(engine, *ui);

    // gameOverRestart and buttonBack are both set inside buildGameScreen, so these lines must stay
    // after that call. Both back buttons get the same restart object.
    auto* restart = &ui->gameOverRestart->object();
    backKey->restartButton = restart;
    ui->buttonBack->getComponent<BackButton>()->restartButton = restart;
}

}  // namespace app
