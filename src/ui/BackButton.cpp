#include "ui/BackButton.h"

#include "engine/Engine.h"
#include "engine/sound/SoundSource.h"
#include "gameplay/FallAnimation.h"
#include "gameplay/GameManager.h"
#include "ui/HomeDialogs.h"
#include "ui/UIController.h"

namespace {

void stopPourAnimation(engine::SceneObject* pitcher) {
    // The animation is looked up on the pitcher's parent, not on the pitcher itself.
    if (!pitcher || !pitcher->parent()) return;
    if (auto* fall = pitcher->parent()->getComponent<FallAnimation>(); fall && fall->isRunning) fall->StopAnimation();
}

}  // namespace

void BackButton::update() {
    // One key press leaves the game once, also with a second BackButton in the scene.
    if (engine().input().keyDown(engine::Key::Escape) && engine().findObjectOfType<BackButton>() == this) Exit();
}

void BackButton::Exit() {
    GameManager* game = GameManager::Instance();
    if (game) {
        stopPourAnimation(game->hotPitcher);
        stopPourAnimation(game->coldPitcher);
    }
    UIController* ui = UIController::Instance();
    if (ui && ui->homeScreenShown()) {
        // Over the home screen the back key first closes the dialog on top; only the bare
        // home screen quits (or, where there is nothing to quit to, stays as it is).
        if (!HomeDialogs::closeTopmost() && engine().device().canQuit) engine().quit(0);
        return;
    }
    if (restartButton) restartButton->setActive(false);
    if (game) {
        game->isRunning = false;
        game->CancelPendingSteps();
    }
    if (ui) {
        ui->gameToHome();
        if (ui->effectSystem) ui->effectSystem->setVolume(0);
    }
}
