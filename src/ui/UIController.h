#pragma once

// Animation clips this controller and GameManager play by name (AnimationPlayer on the object):
//   homePanel:    "homePanelAnimationHomeToGame", "homePanelAnimationGameToHome", "restartGame"
//   gameElements: "gamesPanelAnimationHomeToGame", "gamesPanelAnimationGameToHome",
//                 "gamesPanelAnimationGameToHome1" (game over)
//   messageBox:   "popUp", "popDown"
//   deetsPanel:   "scoreIncrease" (after a scored level)

#include <optional>
#include <string>

#include "engine/image/Picture.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/time/Sequence.h"

namespace engine {
class Image;
class SceneObject;
class SoundSource;
class Text;
}  // namespace engine
class GameManager;
class TutorialManager;

// The screen controller of the game scene: switches between the home screen and the
// game screen, keeps the sound switch, shows praise, the mix result and the game-over
// panel. Every scene reference below is set by the scene before it wakes; all are
// required except madResult.
class UIController : public engine::Component {
public:
    // The live screen controller, nullptr when none.
    static UIController* Instance() { return instance.get(); }

    // Target hot share with "%", written at each level start.
    engine::Text* compositionValText = nullptr;
    // The running score.
    engine::Text* levelText = nullptr;
    // Text inside the message box.
    engine::Text* messageWindow = nullptr;
    // Caption of the best score on the home screen.
    engine::Text* highScoreTitle = nullptr;
    // The best score on the home screen.
    engine::Text* highScore = nullptr;
    // Home screen buttons; buttonSound is shown exactly while the home screen is up.
    engine::SceneObject* buttonLeaderboard = nullptr;
    engine::SceneObject* buttonShare = nullptr;
    engine::SceneObject* buttonHelp = nullptr;
    engine::SceneObject* buttonMoreGames = nullptr;
    engine::SceneObject* buttonSound = nullptr;
    // On-screen back button, shown only on the game screen.
    engine::SceneObject* buttonBack = nullptr;
    // Title logo of the home screen (carries an Image).
    engine::SceneObject* title = nullptr;
    // Level-detail panels: x = -+1008 at home, -+408 in game.
    engine::SceneObject* deetsLeft = nullptr;
    engine::SceneObject* deetsRight = nullptr;
    // Panels with an AnimationPlayer (clips listed at the top of this file).
    engine::SceneObject* deetsPanel = nullptr;
    engine::SceneObject* homePanel = nullptr;
    engine::SceneObject* gameElements = nullptr;
    engine::SceneObject* messageBox = nullptr;
    // Icon of the sound button (carries an Image).
    engine::SceneObject* soundOff = nullptr;
    // One-shot sounds; its object is shown only while sound is on.
    engine::SoundSource* soundSystem = nullptr;
    // The looping pouring sound; volume 0 except while pouring with sound on.
    engine::SoundSource* effectSystem = nullptr;
    // Game-over panel parts.
    engine::Image* gameOverRestart = nullptr;
    engine::Text* gameOverTitle = nullptr;
    engine::Text* gameOverMessage = nullptr;
    engine::Image* gameOverTextBg = nullptr;
    engine::Text* gameOverText = nullptr;
    // Mix result that slides in after a scored level; may stay unset.
    engine::Text* madResult = nullptr;
    // The promotion pop-up object, hidden in game.
    engine::SceneObject* promoteDialog = nullptr;
    // The promotion block object (icon and its picture), hidden in game; may stay unset.
    engine::SceneObject* promoteBlock = nullptr;
    // Pictures for gameOverTextBg and the sound icon.
    engine::PicturePtr spriteTooHot;
    engine::PicturePtr spriteTooCold;
    engine::PicturePtr spriteSoundOn;
    engine::PicturePtr spriteSoundOff;
    // Player-name panel (holds parseLoginScript), leaderboard panel, and its list (holds leaderBoardUIControl).
    engine::SceneObject* firstPanel = nullptr;
    engine::SceneObject* leaderPanal = nullptr;
    engine::SceneObject* leaderContent = nullptr;

    // 1 = sound on; any other value is off. Replaced by the stored "soundState" when there is one.
    int soundState = 1;

    // First launch: the tutorial; otherwise home to game and a new game.
    void Play();
    // New game on the game screen.
    void Restart();
    // Game screen back to the home screen (does not stop the level).
    void gameToHome();
    // Shows or hides the game-over panel; hides it while the home screen is up.
    void ShowGameOverPanel(bool visible);
    // Shows the reason line with message, or hides it for none.
    void SetGameOverMessage(std::optional<std::string> message);
    // The message box with message for about 3 s.
    void MessagePopUp(const std::string& message);
    // Slides in the mix result "percent%".
    void showMadResult(int percent);
    // Fades the mix result out.
    void hideMadResult();
    // Sets the best-score label.
    void UpdateHighScore(int val);
    // Toggles and stores the sound switch.
    void SoundFunc();
    // Runs the tutorial, then the game.
    void Help();
    // End of tutorial: start the game.
    void TutorialOver();
    // Opens the name panel or the leaderboard list.
    void LeaderBoard();
    // Shares a screenshot.
    void ClickShare();
    // The host's list of the maker's apps.
    void ClickMoreGames();
    // Opens the maker's developer page in the store.
    void URLLinks();
    // Does nothing (free for a scene button).
    void Back();
    // Timed sequence: waits waitTime seconds, then PopDown.
    engine::Sequence HoldIt(float waitTime);
    // Starts closing the message box.
    void PopDown();
    // Hides the message box.
    void SetMessageBoxFalse();

    // Store host and developer id of URLLinks; the scene sets them from the settings
    // (ANDROID_STORE_WEB_HOST, DEVELOPER_ID), which hold their only defaults.
    std::string storeHost;
    std::string developerId;

    // True while the home screen is up (the first child of homePanel shown).
    bool homeScreenShown() const;
    // True until the first Play on a first launch (for tests and the driver).
    bool firstLaunchPending() const { return firstTimeOpeningApp; }

    std::string typeName() const override { return "UIController"; }

protected:
    // Registers the controller, reads or stores "soundState", applies the switch, shows the best score.
    void start() override;

private:
    static inline engine::Ref<UIController> instance;

    // Home screen to game screen.
    void homeToGame();
    // Shows soundSystem and the matching icon for soundState.
    void applySound();
    // Plays a clip on obj's AnimationPlayer.
    static void playClip(engine::SceneObject* obj, const std::string& clip);
    // The GameManager and TutorialManager on this object.
    GameManager* gameManager() const;
    TutorialManager* tutorial() const;

    bool firstTimeOpeningApp = false;
};
