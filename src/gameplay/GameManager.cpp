/*
 * Runs the game from level to level: it picks a glass and a target hot share, counts the ticks the
 * pointer is held in a hot and then a cold pour, and judges the result. The tick counts are the
 * shared state, from which poured volume, pitcher levels and the hot share are derived. MyUpdate
 * moves from the hot to the cold phase on release and calls EndLevel on the second release or once
 * the glass is far too full. A won level leads through PauseNextLevel back to NextLevel, a lost
 * one to EndGame. The containers are built in start, so StartGame has to come after it.
 */
#include "gameplay/GameManager.h"

#include <algorithm>
#include <string>

#include "engine/Engine.h"
#include "engine/base/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/sound/SoundSource.h"
#include "engine/time/AnimationPlayer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/StoreKeys.h"
#include "gameplay/FallAnimation.h"
#include "gameplay/FillAnimation.h"
#include "gameplay/Pitcher.h"
#include "gameplay/glassColorController.h"
#include "scores/LeaderBoard.h"
#include "services/AdsHelper.h"
#include "ui/UIController.h"

namespace {
constexpr const char* kHighestLevel = StoreKeys::HighestLevelReached;
constexpr const char* kHighestScore = StoreKeys::HighestScoreReached;
constexpr const char* kPostLater = StoreKeys::PostLater;
constexpr const char* kHighScoreNotice = "\n <color=#ff0000ff>HIGH SCORE BROKEN!!</color>";

engine::Image* fillImageOf(engine::SceneObject* glass) {
    engine::SceneObject* fill = glass ? glass->find("Fill") : nullptr;
    return fill ? fill->getComponent<engine::Image>() : nullptr;
}

void playClip(engine::SceneObject* obj, const std::string& clip) {
    if (auto* player = obj ? obj->getComponent<engine::AnimationPlayer>() : nullptr) player->play(clip);
}

void setText(engine::Text* text, std::string value) {
    if (text) text->text = std::move(value);
}

void askForAd() {
    if (auto* ads = AdsHelper::Instance()) ads->ShowInterstitial();
}

// Whole percent of a share, truncated toward zero.
int percentOf(float share) { return static_cast<int>(share * 100.0f); }
}  // namespace

// ----- creation and scene start -----

void GameManager::awake() {
    if (!instance) instance = this;
    engine::SettingsStore& store = engine().store();
    // The level key stands for both records: when it is missing, both are written as 0.
    if (store.hasKey(kHighestLevel)) {
        highestLevelReached = store.getInt(kHighestLevel);
        highestScoreReached = store.getInt(kHighestScore);
    } else {
        store.setInt(kHighestLevel, 0);
        store.setInt(kHighestScore, 0);
    }
    if (store.getInt(kPostLater) == 1) {
        // The flag is cleared before the post, so anything Post writes under this key is kept.
        store.setInt(kPostLater, 0);
        LeaderBoard().Post(store.getInt(kHighestScore));
    }
}

void GameManager::start() {
    rectangle = std::make_unique<Container>(rectangleGlass, Shape::RECTANGLE, 1.2f, 0.6f, 1.2f, 0.65f, 0.812f, 0.794f);
    trapezium = std::make_unique<Container>(trapeziumGlass, Shape::TRAPEZIUM, 1.3f, 0.65f, 1.2f, 0.7f, 0.9f, 0.9f);
    triangle = std::make_unique<Container>(triangleGlass, Shape::TRIANGLE, 1.5f, 0.7f, 1.5f, 0.7f, 0.375f, 1.0f);
    cylinder = std::make_unique<Container>(cylinderGlass, Shape::CYLINDER, 1.2f, 0.6f, 1.2f, 0.8f, 0.466f, 1.0f);
    allGlass = {rectangle.get(), trapezium.get(), triangle.get(), cylinder.get()};

    // Read before any pouring changes the colour, since resetFillColor restores this value at each
    // new level. HSV carries no alpha, which is why the reset sets it to 1.
    if (engine::Image* fill = fillImageOf(rectangleGlass)) engine::rgbToHsv(fill->color, m_Hue, m_Saturation, m_Value);

    // The interval is given in double so that the tick keeps an exact 30-ms pace.
    invokeRepeating("MyUpdate", 0.03, 0.03, [this] { MyUpdate(); });
    engine().input().touchesAsMouse = true;
}

// ----- records -----

void GameManager::Save() {
    engine::SettingsStore& store = engine().store();
    store.setInt(kHighestLevel, highestLevelReached);
    store.setInt(kHighestScore, highestScoreReached);
}

void GameManager::TakeStoredRecords() {
    engine::SettingsStore& store = engine().store();
    // The two records are merged separately: a higher stored level is taken even when the stored
    // score is no better and the method returns on the next line.
    highestLevelReached = std::max(highestLevelReached, store.getInt(kHighestLevel));
    if (store.getInt(kHighestScore) <= highestScoreReached) return;
    highestScoreReached = store.getInt(kHighestScore);
    if (UIController* ui = UIController::Instance()) ui->UpdateHighScore(highestScoreReached);
}

// ----- game and level start -----

void GameManager::StartGame() {
    // NextLevel adds 1, so the first level gets number 1.
    levelNo = 0;
    score = 0;
    soundPlaying = false;
    if (UIController* ui = UIController::Instance()) setText(ui->levelText, "0");
    NextLevel();
    // Has to follow NextLevel, which sets isRunning to true; the tick then ignores input until
    // WaitFirstTime runs a second later.
    isRunning = false;
    invoke("WaitFirstTime", 1.0, [this] { WaitFirstTime(); });
}

void GameManager::WaitFirstTime() { isRunning = true; }

// Resets the per-level state while score and the records stay. The tick counts must return to 0
// here, because a level cut off by overfilling leaves counter and isStarted set.
void GameManager::NextLevel() {
    isRunning = true;
    for (engine::SceneObject* p : {hotPitcher, coldPitcher})
        if (auto* pitcher = p ? p->getComponent<Pitcher>() : nullptr) pitcher->SetVal(0);
    setHolderActive(hotPitcher, true);
    setHolderActive(coldPitcher, false);
    isStarted = false;
    counter = 0;
    hotValue = 0;
    coldValue = 0;
    levelNo += 1;

    engine::Random& random = engine().random();
    const float r = random.range(0.0f, 1.0f);
    // The first three levels use the rectangle. r is drawn for them too, so each level takes the
    // same number of random draws.
    currentContainer = levelNo <= 3 ? allGlass[0] : chooseGlass(r);
    if (!currentContainer) return;
    // Sets the area that the tick and EndLevel measure the pour against, and empties the liquid
    // image.
    currentContainer->GenerateShape();
    showOnly(currentContainer);
    resetFillColor();
    firstTime = true;

    // The upper bound 17 is excluded, so k runs from 4 to 16. For example, k = 7 gives the target
    // 0.35 and the text "35%".
    const int k = random.range(4, 17);
    containerComposition = static_cast<float>(k * 5) / 100.0f;
    if (UIController* ui = UIController::Instance()) setText(ui->compositionValText, std::to_string(k * 5) + "%");

    engine::Log::info("This is level " + engine::numText(levelNo) + ". Composition required is " +
                      engine::numText(containerComposition));
    engine::Log::info("Composition Area " + engine::numText(currentContainer->area));
}

// For r spread evenly over 0 to 1 the chances are 35% rectangle, 25% trapezium, 22% triangle and
// 18% cylinder. The indexes rely on the order in which start fills allGlass.
Container* GameManager::chooseGlass(float r) const {
    if (r < 0.35f) return allGlass[0];
    if (r < 0.6f) return allGlass[1];
    if (r < 0.82f) return allGlass[2];
    return allGlass[3];
}

void GameManager::showOnly(Container* chosen) {
    for (Container* c : allGlass) {
        if (!c || !c->glassObject) continue;
        if (c == chosen) {
            c->glassObject->setActive(true);
            // Children 2 to 4 are the spills and the overflow, which an earlier overfilled level
            // may have left showing.
            for (int i = 2; i <= 4; ++i)
                if (engine::SceneObject* ch = c->glassObject->child(i)) ch->setActive(false);
        } else {
            c->glassObject->setActive(false);
        }
    }
}

void GameManager::resetFillColor() {
    if (engine::Image* fill = fillImageOf(currentContainer->glassObject)) {
        engine::Color initial = engine::hsvToRgb(m_Hue, m_Saturation, m_Value);
        initial.a = 1;
        fill->color = initial;
    }
}

// ----- the tick -----

float GameManager::volumeOf(int ticks) { return static_cast<float>(ticks) * FRAME_DURATION * PER_SECOND_FILL; }

FallAnimation* GameManager::streamOf(engine::SceneObject* pitcher) {
    engine::SceneObject* holder = pitcher ? pitcher->parent() : nullptr;
    return holder ? holder->getComponent<FallAnimation>() : nullptr;
}

void GameManager::setHolderActive(engine::SceneObject* pitcher, bool on) {
    if (engine::SceneObject* holder = pitcher ? pitcher->parent() : nullptr) holder->setActive(on);
}

glassColorController* GameManager::currentColor() const {
    engine::SceneObject* fill = currentContainer && currentContainer->glassObject
                                    ? currentContainer->glassObject->child(0)
                                    : nullptr;
    return fill ? fill->getComponent<glassColorController>() : nullptr;
}

// One tick either pours, while the pointer is held, or handles the release. The first release
// after a held tick closes the hot phase and the next such release closes the cold phase and the
// level.
void GameManager::MyUpdate() {
    if (!isRunning || !currentContainer) return;
    const float A = currentContainer->area;
    FallAnimation* hotStream = streamOf(hotPitcher);
    FallAnimation* coldStream = streamOf(coldPitcher);

    if (engine().input().pointerHeld()) {
        isStarted = true;
        counter += 1;
        if (firstTime) {
            // Started once per pour; a second call while running would measure and stretch the
            // frames again on every tick.
            if (hotStream && !hotStream->isRunning) hotStream->StartAnimation();
            PourOn();
            if (auto* p = hotPitcher ? hotPitcher->getComponent<Pitcher>() : nullptr)
                p->SetVal(volumeOf(counter) * PITCHER_SPEED);
            // Each held tick adds 0.03 x 3000 = 90 units, so 10 ticks pour 900.
            currentContainer->SetFillLevel(volumeOf(counter));
            // The pour is cut off above 110% of the area even while the pointer stays down.
            // EndLevel judges by hotValue, so the count is stored first; coldValue is still 0 from
            // NextLevel, and the volume is past the 102% limit, so the level is lost as
            // overfilled.
            if (volumeOf(counter) > 1.1f * A) {
                hotValue = counter;
                PourOff();
                EndLevel();
            }
        } else {
            if (coldStream && !coldStream->isRunning) coldStream->StartAnimation();
            PourOn();
            if (auto* p = coldPitcher ? coldPitcher->getComponent<Pitcher>() : nullptr)
                p->SetVal(volumeOf(counter) * PITCHER_SPEED);
            // counter began again at 0 for the cold pour, so the hot ticks are added to get the
            // whole volume. 30 hot and 20 cold ticks show 4500 units.
            currentContainer->SetFillLevel(volumeOf(hotValue + counter));
            if (volumeOf(hotValue + counter) > 1.1f * A) {
                coldValue = counter;
                PourOff();
                EndLevel();
            }
            // The colour still moves on the tick that ended the level.
            if (glassColorController* colour = currentColor()) colour->MoheRangDe(0);
        }
        return;
    }

    if (hotStream && hotStream->isRunning) hotStream->StopAnimation();
    if (coldStream && coldStream->isRunning) coldStream->StopAnimation();
    // Without a held tick there is no pour to close; this keeps an idle pointer from switching the
    // phase.
    if (!isStarted) return;
    PourOff();
    if (firstTime) {
        firstTime = false;
        hotValue = counter;
        setHolderActive(hotPitcher, false);
        setHolderActive(coldPitcher, true);
        // Hands the length of the hot pour to the colour controller before the cold ticks start
        // calling MoheRangDe on it.
        if (glassColorController* colour = currentColor()) colour->GetHotting(static_cast<float>(hotValue));
    } else {
        firstTime = true;
        coldValue = counter;
        EndLevel();
    }
    // Cleared for the next pour, after hotValue or coldValue has taken the count.
    counter = 0;
    isStarted = false;
}

void GameManager::PourOn() {
    UIController* ui = UIController::Instance();
    // soundPlaying lets the volume be raised once per pour instead of on every held tick; PourOff
    // clears it again.
    if (ui && ui->soundState == 1 && !soundPlaying) {
        soundPlaying = true;
        if (ui->effectSystem) ui->effectSystem->setVolume(MAX_FILL_VOLUME);
    }
}

void GameManager::PourOff() {
    soundPlaying = false;
    UIController* ui = UIController::Instance();
    if (ui && ui->effectSystem) ui->effectSystem->setVolume(0);
}

// ----- level outcome -----

void GameManager::EndLevel() {
    // Stops the tick from pouring or judging again until NextLevel or WaitFirstTime sets the flag.
    isRunning = false;
    setHolderActive(coldPitcher, false);
    setHolderActive(hotPitcher, false);
    if (FallAnimation* s = streamOf(hotPitcher)) s->StopAnimation();
    if (FallAnimation* s = streamOf(coldPitcher)) s->StopAnimation();

    currentContainer->GetFallLevel();
    engine::Log::info("HotLevel " + engine::numText(hotValue) + "\t ColdLevel" + engine::numText(coldValue));
    const float V = volumeOf(hotValue + coldValue);
    // MyUpdate gets here after at least one held hot tick, so the divisor is not 0. 30 hot and 70
    // cold ticks give 0.3.
    const float H = static_cast<float>(hotValue) / static_cast<float>(hotValue + coldValue);
    const float A = currentContainer->area;
    const float T = containerComposition;

    UIController* ui = UIController::Instance();
    if (ui) setText(ui->gameOverText, std::to_string(percentOf(H)) + "%");

    // For an area of 10000 the volume must lie between 7800 and 10200: 87 ticks (7830) pass and 86
    // (7740) fail. With a target of 0.5 the hot share must lie between 0.44 and 0.56.
    const bool won = !(V < A * 0.78000003f) && !(V > A * 1.02f) && !(H < T - COMPOSITION_MARGIN) &&
                     !(H > T + COMPOSITION_MARGIN);
    if (won)
        WinLevel(V, H, A, T);
    else
        LoseLevel(V, H, A, T);
}

// A win is worth 1 to 3 points: one for passing, one for a close hot share and one for a close
// volume. With area 10000 and target 0.5, a share of 0.51 at volume 9900 earns 3, "Awesome"; at
// volume 9000 it earns 2, "Great".
void GameManager::WinLevel(float V, float H, float A, float T) {
    int points = 1;
    if (T - GOOD_COMPOSITION_MARGIN < H && H < T + GOOD_COMPOSITION_MARGIN) points += 1;
    if (A * 0.96f < V && V < A * 1.02f) points += 1;
    endMessage = points == 1 ? "Good" : points == 2 ? "Great" : "Awesome";
    engine::Log::info(endMessage);

    UIController* ui = UIController::Instance();
    if (ui) {
        ui->MessagePopUp(endMessage);
        if (ui->soundState == 1 && ui->soundSystem) ui->soundSystem->playOneShot(goodSound);
    }
    score += points;
    if (ui) ui->showMadResult(percentOf(H));
    // The id is kept so that CancelPendingSteps can stop the sequence during its wait.
    pauseNextLevel_ = startSequence(PauseNextLevel());
    if (hotPitcher) hotPitcher->setActive(true);
}

// Volume is tested before composition, so a glass that is both underfilled and too cold counts as
// "UnderFill". EndLevel calls this when at least one bound failed, so the last branch needs no
// test: the share is above the target range.
void GameManager::LoseLevel(float V, float H, float A, float T) {
    engine::Log::info("Container Area is " + engine::numText(A) + " made fill is " + engine::numText(V));
    engine::Log::info("Container composition is " + engine::numText(T) + " Made composition" + engine::numText(H));

    UIController* ui = UIController::Instance();
    engine::Image* bg = ui ? ui->gameOverTextBg : nullptr;
    if (V < A * 0.78000003f) {
        endMessage = "UnderFill";
        engine::Log::info(engine::numText(A * 0.78000003f));
        if (ui) ui->SetGameOverMessage(endMessage);
        if (bg) {
            bg->setEnabled(false);
            bg->sprite = nullptr;
        }
    } else if (V > A * 1.02f) {
        endMessage = "OverFill";
        if (ui) ui->SetGameOverMessage(endMessage);
        if (bg) {
            bg->sprite = nullptr;
            bg->setEnabled(false);
        }
        Spill(V, A);
    } else if (H < T - COMPOSITION_MARGIN) {
        endMessage = "Too Cold";
        // Too cold and too hot are shown by a picture on the background image, so no text is
        // passed.
        if (ui) ui->SetGameOverMessage(std::nullopt);
        if (bg) {
            bg->sprite = ui->spriteTooCold;
            bg->setEnabled(true);
        }
    } else {
        endMessage = "Too Hot";
        if (ui) ui->SetGameOverMessage(std::nullopt);
        if (bg) {
            bg->setEnabled(true);
            bg->sprite = ui->spriteTooHot;
        }
    }

    // Has to run before EndGame, which raises highestScoreReached to the score and would make this
    // test false. The notice needs text, so the picture is dropped and the whole message is set,
    // even for too cold or too hot.
    if (score > highestScoreReached) {
        endMessage += kHighScoreNotice;
        if (bg) bg->sprite = nullptr;
        if (ui) ui->SetGameOverMessage(endMessage);
    }
    engine::Log::info(endMessage);
    EndGame();
}

void GameManager::Spill(float V, float A) {
    engine::SceneObject* glass = currentContainer->glassObject;
    engine::Image* fill = fillImageOf(glass);
    // The spill and overflow pictures take the colour the mix had when the pour ended; white
    // stands in when there is no fill image.
    const engine::Color liquid = fill ? fill->color : engine::Color::white();
    engine::SceneObject* overflow = glass ? glass->child(4) : nullptr;
    engine::Image* overflowImage = overflow ? overflow->getComponent<engine::Image>() : nullptr;

    // Above 105% of the area the high spill runs, from 102% to 105% the low one. For an area of
    // 10000, a volume of 10300 takes the low spill and 10600 the high one.
    if (V > A * 1.05f) {
        engine::Image* high = currentContainer->GetHighSpill();
        if (auto* anim = high ? high->object().getComponent<FillAnimation>() : nullptr) anim->Animate();
        if (overflowImage) overflowImage->color = liquid;
        if (overflow) overflow->setActive(true);
        if (high) high->color = liquid;
    } else {
        engine::Image* low = currentContainer->GetLowSpill();
        if (overflow) overflow->setActive(true);
        if (overflowImage) overflowImage->color = liquid;
        if (auto* anim = low ? low->object().getComponent<FillAnimation>() : nullptr) anim->Animate();
        if (low) low->color = liquid;
    }
}

engine::Sequence GameManager::PauseNextLevel() {
    if (UIController* ui = UIController::Instance()) {
        playClip(ui->deetsPanel, "scoreIncrease");
        // levelText shows the score, not the level number; StartGame sets it to "0" for the same
        // reason.
        setText(ui->levelText, std::to_string(score));
    }
    co_await engine::WaitSeconds{1.0};
    NextLevel();
    // The controller is looked up again, so no pointer to it is carried across the one-second
    // wait.
    if (UIController* ui = UIController::Instance()) ui->hideMadResult();
    askForAd();
}

void GameManager::CancelPendingSteps() {
    // The name must match the one StartGame passes to invoke, or the delayed call would still
    // switch the tick on.
    cancelInvoke("WaitFirstTime");
    if (pauseNextLevel_) stopSequence(pauseNextLevel_);
    pauseNextLevel_ = {};
}

void GameManager::EndGame() {
    askForAd();
    PourOff();
    engine().device().vibrate();
    UIController* ui = UIController::Instance();
    if (ui && ui->soundState == 1 && ui->soundSystem) ui->soundSystem->playOneShot(badSound);
    engine::Log::info("Game is Finished. Your score is " + engine::numText(levelNo));
    // levelNo is the level just lost, so reaching a level is enough for the record. This save
    // still writes the old best score; the block below saves again when the score is a record too.
    if (levelNo > highestLevelReached) {
        highestLevelReached = levelNo;
        Save();
    }
    // Equalling the best score is not a record: nothing is posted or saved for it.
    if (score > highestScoreReached) {
        LeaderBoard().Post(score);
        highestScoreReached = score;
        Save();
        if (ui) ui->UpdateHighScore(score);
    }
    if (ui) {
        ui->ShowGameOverPanel(true);
        playClip(ui->gameElements, "gamesPanelAnimationGameToHome1");
    }
}
