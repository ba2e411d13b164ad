#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/sound/SoundClip.h"
#include "engine/time/Sequence.h"
#include "gameplay/Container.h"

namespace engine {
class SceneObject;
}
class FallAnimation;
class glassColorController;

// The level controller: the state of the running game, the glass and target of each
// level, the 0.03-s pouring tick, judging and game over. Sits on the same object as
// UIController and TutorialManager. Awake reads the records, start builds the
// containers and begins the tick.
class GameManager : public engine::Component {
public:
    // Interval of the tick in seconds.
    static constexpr float FRAME_DURATION = 0.03f;
    // Units of volume poured per second of holding.
    static constexpr float PER_SECOND_FILL = 3000.0f;
    // Loudness of the pouring sound while a pour is held.
    static constexpr float MAX_FILL_VOLUME = 0.85f;
    // The hot share must lie within the target +- this.
    static constexpr float COMPOSITION_MARGIN = 0.06f;
    // A hot share strictly within the target +- this earns a point.
    static constexpr float GOOD_COMPOSITION_MARGIN = 0.02f;
    // With FILL_MARGIN, the least poured volume share.
    static constexpr float MINIMUM_FILL_REQUIRED = 0.8f;
    // A volume above (1 - this) x area earns a point.
    static constexpr float GOOD_FILL_MARGIN_BELOW = 0.04f;
    // Margin of the fill bounds.
    static constexpr float FILL_MARGIN = 0.02f;
    // A pitcher's level falls this many times as fast as its poured volume / its area.
    static constexpr float PITCHER_SPEED = 1.1f;

    // The live level controller, nullptr when none.
    static GameManager* Instance() { return instance.get(); }

    // Best level number ever reached ("HighestLevelReached").
    int highestLevelReached = 0;
    // Best score ever reached ("HighestScoreReached").
    int highestScoreReached = 0;
    // The initial liquid colour as HSV, read at scene start from the rectangle glass's "Fill".
    float m_Saturation = 0;
    float m_Hue = 0;
    float m_Value = 0;
    // The two pitcher objects (each with a Pitcher); their parents are the holders with a FallAnimation. Set in the scene.
    engine::SceneObject* hotPitcher = nullptr;
    engine::SceneObject* coldPitcher = nullptr;
    // The four glass objects (child 0 "Fill" with a glassColorController, 2/3 spills, 4 overflow). Set in the scene.
    engine::SceneObject* rectangleGlass = nullptr;
    engine::SceneObject* trapeziumGlass = nullptr;
    engine::SceneObject* triangleGlass = nullptr;
    engine::SceneObject* cylinderGlass = nullptr;
    // Played once on a won level and on game over. Set in the scene.
    engine::SoundClipPtr goodSound;
    engine::SoundClipPtr badSound;
    // The containers in the order rectangle, trapezium, triangle, cylinder.
    std::array<Container*, 4> allGlass{};
    // The four containers built at scene start.
    std::unique_ptr<Container> rectangle;
    std::unique_ptr<Container> triangle;
    std::unique_ptr<Container> trapezium;
    std::unique_ptr<Container> cylinder;
    // Target hot share of the level, 0.20 to 0.80 in steps of 0.05.
    float containerComposition = 0;
    // Ticks do work only while true.
    bool isRunning = false;
    // The glass of the current level.
    Container* currentContainer = nullptr;
    // True during the hot phase, false during the cold phase.
    bool firstTime = true;
    // True while the pouring sound has been made audible.
    bool soundPlaying = false;
    // Ticks the hot pour was held.
    int hotValue = 0;
    // Ticks the cold pour was held.
    int coldValue = 0;
    // Ticks held so far in the current pour.
    int counter = 0;
    // True once the current pour has had a held tick.
    bool isStarted = false;
    // Word or reason shown at the end of a level.
    std::string endMessage;
    // Number of the current level in this game, from 1.
    int levelNo = 0;
    // Points gathered in this game.
    int score = 0;

    // Writes both records to the store.
    void Save();
    // The records in the store went up from elsewhere (another copy of the game sharing
    // the storage): takes the higher ones and shows the best score.
    void TakeStoredRecords();
    // Resets level and score, starts level 1 and takes input 1 s later.
    void StartGame();
    // Lets the tick work (the delayed call of StartGame).
    void WaitFirstTime();
    // A random glass, size and target; the hot pitcher comes up.
    void NextLevel();
    // The tick: pours while the pointer is held, switches phase or ends the level on release.
    void MyUpdate();
    // Judges the level: points and the next level, or game over.
    void EndLevel();
    // Timed sequence after a won level: score animation, 1 s, next level, an ad.
    engine::Sequence PauseNextLevel();
    // Game over: ad, vibration, records, leaderboard post, game-over panel.
    void EndGame();
    // Cancels the steps a left game still has pending (the next level after a
    // won one, the first-second wait), so that nothing of it runs on the home screen.
    void CancelPendingSteps();

    std::string typeName() const override { return "GameManager"; }

protected:
    // Registers the instance, reads or initialises the records, retries a pending post.
    void awake() override;
    // Builds the containers, reads the initial colour, begins the tick.
    void start() override;

private:
    static inline engine::Ref<GameManager> instance;
    // The pause after a won level, while it runs.
    engine::SequenceId pauseNextLevel_;

    // Makes the pouring sound audible (sound on, not yet playing).
    void PourOn();
    // Silences the pouring sound.
    void PourOff();
    // Poured volume of n ticks.
    static float volumeOf(int ticks);
    // The falling stream on a pitcher's holder, nullptr when missing.
    static FallAnimation* streamOf(engine::SceneObject* pitcher);
    // Shows or hides a pitcher's holder.
    static void setHolderActive(engine::SceneObject* pitcher, bool on);
    // The colour controller on the current glass's child 0.
    glassColorController* currentColor() const;
    // Chooses the glass for this level from r.
    Container* chooseGlass(float r) const;
    // Shows the chosen glass with its spills hidden and hides the others.
    void showOnly(Container* chosen);
    // Sets the chosen glass's "Fill" back to the initial colour.
    void resetFillColor();
    // Won level: points, word, sound, sequence.
    void WinLevel(float V, float H, float A, float T);
    // Lost level: reason, game-over message, spill, EndGame.
    void LoseLevel(float V, float H, float A, float T);
    // Overflow and spill pictures of an overfilled glass.
    void Spill(float V, float A);
};
