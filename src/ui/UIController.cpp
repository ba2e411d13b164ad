#include "ui/UIController.h"

#include "engine/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/sound/SoundSource.h"
#include "engine/time/AnimationPlayer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/StoreKeys.h"
#include "gameplay/GameManager.h"
#include "scores/leaderBoardUIControl.h"
#include "scores/parseLoginScript.h"
#include "services/TavroHelper.h"
#include "ui/TutorialManager.h"

namespace {
constexpr const char* kSoundState = StoreKeys::soundState;
constexpr const char* kHighestScore = StoreKeys::HighestScoreReached;
constexpr const char* kPlayerName = StoreKeys::PLAYER_NAME;
constexpr double kFade = 0.2;

void show(engine::SceneObject* obj, bool on) {
    if (obj) obj->setActive(on);
}

// Switches the whole object that carries the component. A SceneObject pointer does not land here,
// since the plain overload wins on an equal match.
template <class C>
void show(C* component, bool on) {
    if (component) component->object().setActive(on);
}

engine::Image* imageOn(engine::SceneObject* obj) { return obj ? obj->getComponent<engine::Image>() : nullptr; }
}  // namespace

// ----- scene start -----

void UIController::start() {
    // The first controller stays; a later one destroys its whole object without touching the
    // settings.
    if (!instance) {
        instance = this;
    } else {
        engine().destroy(&object());
        return;
    }
    engine::SettingsStore& store = engine().store();
    // An existing key means an earlier start: the saved sound choice is used and the tutorial's
    // tap handling goes off. Otherwise the default is written at once, so the next start takes
    // this branch.
    if (store.hasKey(kSoundState)) {
        firstTimeOpeningApp = false;
        soundState = store.getInt(kSoundState);
        if (TutorialManager* t = tutorial()) t->setEnabled(false);
    } else {
        firstTimeOpeningApp = true;
        store.setInt(kSoundState, soundState);
    }
    applySound();
    if (effectSystem) effectSystem->setVolume(0);
    UpdateHighScore(store.getInt(kHighestScore, 0));
}

bool UIController::homeScreenShown() const {
    const engine::SceneObject* home = homePanel ? homePanel->child(0) : nullptr;
    return home && home->activeInHierarchy();
}

GameManager* UIController::gameManager() const { return object().getComponent<GameManager>(); }

TutorialManager* UIController::tutorial() const { return object().getComponent<TutorialManager>(); }

void UIController::playClip(engine::SceneObject* obj, const std::string& clip) {
    if (auto* player = obj ? obj->getComponent<engine::AnimationPlayer>() : nullptr) player->play(clip);
}

// Only 1 counts as on. soundOff carries the icon for both states; just its sprite changes.
void UIController::applySound() {
    const bool on = soundState == 1;
    show(soundSystem, on);
    if (engine::Image* icon = imageOn(soundOff)) icon->sprite = on ? spriteSoundOn : spriteSoundOff;
}

// ----- play, tutorial, restart -----

void UIController::Play() {
    // The flag is cleared before the tutorial starts, so the Play call from TutorialOver goes on
    // to the game.
    if (firstTimeOpeningApp) {
        firstTimeOpeningApp = false;
        if (TutorialManager* t = TutorialManager::Instance()) t->StartTutorial();
        return;
    }
    homeToGame();
    if (GameManager* gm = gameManager()) gm->StartGame();
}

// Runs at the end of each tutorial, so one opened with Help also leads into a new game.
void UIController::TutorialOver() {
    firstTimeOpeningApp = false;
    if (TutorialManager* t = tutorial()) t->setEnabled(false);
    Play();
}

void UIController::Help() {
    // Switched on first, because start and TutorialOver turn it off and the pages turn only in its
    // update.
    if (TutorialManager* t = tutorial()) t->setEnabled(true);
    if (TutorialManager* t = TutorialManager::Instance()) t->StartTutorial();
}

void UIController::Restart() {
    if (GameManager* gm = gameManager()) gm->StartGame();
    playClip(gameElements, "gamesPanelAnimationHomeToGame");
    playClip(homePanel, "restartGame");
    hideMadResult();
    ShowGameOverPanel(false);
}

// ----- screen switch -----

void UIController::homeToGame() {
    ShowGameOverPanel(false);
    show(buttonBack, true);
    // Hiding buttonSound also tells ShowGameOverPanel that the home screen is gone.
    for (engine::SceneObject* o :
         {promoteDialog, promoteBlock, buttonMoreGames, buttonShare, buttonLeaderboard, buttonHelp, buttonSound})
        show(o, false);
    auto& tweens = engine().tweens();
    if (engine::Image* logo = imageOn(title)) tweens.fade(logo, 0, kFade);
    if (highScore) tweens.fade(highScore, 0, kFade);
    if (highScoreTitle) tweens.fade(highScoreTitle, 0, kFade);
    // The side pieces move to 408 either side of the centre for the game and out to 1008 for the
    // home screen.
    if (deetsLeft) tweens.localMoveX(deetsLeft, -408, kFade);
    if (deetsRight) tweens.localMoveX(deetsRight, 408, kFade);
    playClip(homePanel, "homePanelAnimationHomeToGame");
    playClip(gameElements, "gamesPanelAnimationHomeToGame");
    show(madResult, false);
}

void UIController::gameToHome() {
    ShowGameOverPanel(false);
    show(buttonBack, false);
    for (engine::SceneObject* o :
         {buttonSound, promoteDialog, promoteBlock, buttonMoreGames, buttonShare, buttonLeaderboard, buttonHelp})
        show(o, true);
    auto& tweens = engine().tweens();
    if (engine::Image* logo = imageOn(title)) tweens.fade(logo, 1, kFade);
    if (highScore) tweens.fade(highScore, 1, kFade);
    if (highScoreTitle) tweens.fade(highScoreTitle, 1, kFade);
    if (deetsLeft) tweens.localMoveX(deetsLeft, -1008, kFade);
    if (deetsRight) tweens.localMoveX(deetsRight, 1008, kFade);
    playClip(homePanel, "homePanelAnimationGameToHome");
    playClip(gameElements, "gamesPanelAnimationGameToHome");
}

// ----- game-over panel -----

void UIController::ShowGameOverPanel(bool visible) {
    show(gameOverTitle, true);
    show(gameOverRestart, true);
    show(gameOverTextBg, true);
    auto& tweens = engine().tweens();
    // homeToGame hides the sound button and gameToHome shows it, so it tells which screen is up.
    // On the home screen even a request to show the panel closes it.
    const bool homeUp = buttonSound && buttonSound->activeSelf();
    if (!visible || homeUp) {
        // The title stays active at alpha 0 and the text background at scale 0; message and
        // restart button go off at once.
        if (gameOverTitle) tweens.fade(gameOverTitle, 0, kFade);
        show(gameOverMessage, false);
        show(gameOverRestart, false);
        if (gameOverTextBg) tweens.scale(&gameOverTextBg->object(), {0, 0, 0}, kFade);
        return;
    }
    // Alpha is set to 0 first so that the fades start from nothing. The message is left alone
    // here: SetGameOverMessage turns it on.
    if (gameOverRestart) gameOverRestart->color = {1, 1, 1, 0};
    if (gameOverTitle) gameOverTitle->color = {0, 0, 0, 0};
    if (gameOverRestart) tweens.fade(gameOverRestart, 1, kFade);
    if (gameOverTitle) tweens.fade(gameOverTitle, 1, kFade);
    if (gameOverTextBg) {
        tweens.fade(gameOverTextBg, 1, kFade);
        gameOverTextBg->object().localScale = {0, 0, 0};
        tweens.scale(&gameOverTextBg->object(), {1, 1, 1}, kFade)->setEase(engine::Ease::OutBounce);
    }
}

void UIController::SetGameOverMessage(std::optional<std::string> message) {
    if (!gameOverMessage) return;
    // No value hides the message; an empty string still shows it, with no text.
    if (!message) {
        show(gameOverMessage, false);
        return;
    }
    show(gameOverMessage, true);
    gameOverMessage->text = std::move(*message);
}

// ----- message box and mix result -----

void UIController::MessagePopUp(const std::string& message) {
    if (messageWindow) messageWindow->text = message;
    show(messageBox, true);
    playClip(messageBox, "popUp");
    // popDown plays after these 2 s and the box goes off 1 s later, 3 s after it came up.
    startSequence(HoldIt(2));
}

engine::Sequence UIController::HoldIt(float waitTime) {
    co_await engine::WaitSeconds{waitTime};
    PopDown();
}

void UIController::PopDown() {
    playClip(messageBox, "popDown");
    invoke("SetMessageBoxFalse", 1.0, [this] { SetMessageBoxFalse(); });
}

void UIController::SetMessageBoxFalse() { show(messageBox, false); }

void UIController::showMadResult(int percent) {
    if (!madResult) return;
    madResult->text = std::to_string(percent) + "%";
    show(madResult, true);
    // hideMadResult leaves the text active but faded out, so the colour has to be reset here.
    madResult->color = engine::Color::black();
    engine::SceneObject& o = madResult->object();
    o.localPosition = {-800, -400, 0};
    engine().tweens().localMove(&o, {-220, -400, 0}, 0.5)->setEase(engine::Ease::OutCirc);
}

void UIController::hideMadResult() {
    if (madResult) engine().tweens().fade(madResult, 0, kFade);
}

void UIController::UpdateHighScore(int val) {
    if (highScore) highScore->text = std::to_string(val);
}

// ----- home screen buttons -----

void UIController::SoundFunc() {
    soundState = soundState == 1 ? 0 : 1;
    applySound();
    engine().store().setInt(kSoundState, soundState);
}

void UIController::LeaderBoard() {
    // Without a stored player name the first panel opens in place of the leaderboard.
    if (engine().store().hasKey(kPlayerName)) {
        show(leaderPanal, true);
        if (auto* list = leaderContent ? leaderContent->getComponent<leaderBoardUIControl>() : nullptr) list->Init();
    } else {
        show(firstPanel, true);
        if (auto* login = firstPanel ? firstPanel->getComponent<parseLoginScript>() : nullptr) login->Init();
    }
}

void UIController::ClickShare() { startSequence(TavroHelper::ShareImage()); }

void UIController::ClickMoreGames() { TavroHelper::ShowMoreGames(); }

void UIController::URLLinks() {
    // storeHost must be a bare host name, since the scheme and the path are added here.
    engine().device().openUrl("https://" + storeHost + "/store/apps/dev?id=" + developerId);
}

void UIController::Back() {}
