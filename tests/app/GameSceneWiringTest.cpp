// The game scene as built in code: every reference the controllers use is set,
// the glasses and pitchers have the child layout their scripts rely on, the
// clips the controllers play by name exist, names are unique.
#include <algorithm>
#include <map>
#include <set>
#include <vector>
#include <string>

#include <gtest/gtest.h>

#include "app/GameScene.h"
#include "app/Scenes.h"
#include "app/art/Art.h"
#include "engine/Engine.h"
#include "engine/sound/SoundSource.h"
#include "engine/time/AnimationPlayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gameplay/FallAnimation.h"
#include "gameplay/FillAnimation.h"
#include "gameplay/GameManager.h"
#include "gameplay/Pitcher.h"
#include "gameplay/glassColorController.h"
#include "ui/TutorialManager.h"
#include "ui/UIController.h"

namespace {

// Builds the game scene once for the suite and checks the live result: references, child order,
// clip names, positions on the screen and object names. The tests share one engine through static
// accessors, while the controllers are reached through their own Instance(). The scene is not
// reloaded between tests, so the pitcher test puts back the scale and rotations it changes, and
// the filling test leaves each container as its last GenerateShape() call made it. The layout
// tests reduce objects to upright boxes from their world corners and compare those.
class GameScene : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        engine_ = new engine::Engine();
        // The art has to be in the resources before the scene loads, because building the scene
        // looks its pictures up there; no step that would register them later is handed to
        // registerScenes here.
        registerArt(engine_->resources());
        app::registerScenes(*engine_);
        engine_->loadScene(app::kGameSceneIndex);
        // One frame of 1/60 s, in nanoseconds, passes before the first test looks, so the checks
        // see a scene that has started running.
        engine_->runFrame(16'666'667);
    }
    static void TearDownTestSuite() {
        // The suite owns the engine through this raw pointer. With the pointer cleared, a repeated
        // run of the suite starts again from a new engine.
        delete engine_;
        engine_ = nullptr;
    }

    static engine::Engine& engine() { return *engine_; }
    // Dereferences Instance() without a check, as ui() does, so both need the scene to be loaded.
    // The first test asserts the pointers before it uses either accessor.
    static GameManager& game() { return *GameManager::Instance(); }
    static UIController& ui() { return *UIController::Instance(); }

    static inline engine::Engine* engine_ = nullptr;
};

TEST_F(GameScene, OneObjectCarriesTheThreeControllers) {
    ASSERT_NE(GameManager::Instance(), nullptr);
    ASSERT_NE(UIController::Instance(), nullptr);
    ASSERT_NE(TutorialManager::Instance(), nullptr);
    // Compares addresses, so the controllers must sit on the very same object, not on objects that
    // merely share a name.
    EXPECT_EQ(&game().object(), &ui().object());
    EXPECT_EQ(&TutorialManager::Instance()->object(), &ui().object());
}

TEST_F(GameScene, EveryReferenceOfTheScreenControllerIsSet) {
    const UIController& u = ui();
    // The fields have different types, so the table keeps them as const void*, which is enough for
    // a null check. The string beside each one serves only to name the field in a failure.
    const std::map<std::string, const void*> refs{
        {"compositionValText", u.compositionValText}, {"levelText", u.levelText},
        {"messageWindow", u.messageWindow},           {"highScoreTitle", u.highScoreTitle},
        {"highScore", u.highScore},                   {"buttonLeaderboard", u.buttonLeaderboard},
        {"buttonShare", u.buttonShare},               {"buttonHelp", u.buttonHelp},
        {"buttonMoreGames", u.buttonMoreGames},       {"buttonSound", u.buttonSound},
        {"buttonBack", u.buttonBack},                 {"title", u.title},
        {"deetsLeft", u.deetsLeft},                   {"deetsRight", u.deetsRight},
        {"deetsPanel", u.deetsPanel},                 {"homePanel", u.homePanel},
        {"gameElements", u.gameElements},             {"messageBox", u.messageBox},
        {"soundOff", u.soundOff},                     {"soundSystem", u.soundSystem},
        {"effectSystem", u.effectSystem},             {"gameOverRestart", u.gameOverRestart},
        {"gameOverTitle", u.gameOverTitle},           {"gameOverMessage", u.gameOverMessage},
        {"gameOverTextBg", u.gameOverTextBg},         {"gameOverText", u.gameOverText},
        {"madResult", u.madResult},                   {"promoteDialog", u.promoteDialog},
        {"spriteTooHot", u.spriteTooHot.get()},       {"spriteTooCold", u.spriteTooCold.get()},
        {"spriteSoundOn", u.spriteSoundOn.get()},     {"spriteSoundOff", u.spriteSoundOff.get()},
        {"firstPanel", u.firstPanel},                 {"leaderPanal", u.leaderPanal},
        {"leaderContent", u.leaderContent},
    };
    // EXPECT rather than ASSERT lets this loop report each unset field in one run.
    for (const auto& [name, ptr] : refs) EXPECT_NE(ptr, nullptr) << name;
    // Each element is the object named after its field.
    EXPECT_EQ(u.gameOverMessage->object().name(), "gameOverMessage");
    EXPECT_EQ(u.gameOverTextBg->object().name(), "gameOverTextBg");
    EXPECT_EQ(u.gameOverRestart->object().name(), "gameOverRestart");
    EXPECT_EQ(u.compositionValText->object().name(), "compositionValText");
    EXPECT_EQ(u.soundSystem->object().name(), "soundSystem");
    // title and soundOff are held as scene objects, so the type of the field says nothing about an
    // Image being there; it has to be looked up.
    EXPECT_NE(u.title->getComponent<engine::Image>(), nullptr);
    EXPECT_NE(u.soundOff->getComponent<engine::Image>(), nullptr);
    EXPECT_NE(u.gameOverRestart->object().getComponent<engine::Button>(), nullptr);
}

TEST_F(GameScene, ThePouringLoopPlaysSilentlyFromTheStart) {
    ASSERT_NE(ui().effectSystem->clip, nullptr);
    EXPECT_TRUE(ui().effectSystem->loop);
    EXPECT_TRUE(ui().effectSystem->isPlaying());
    EXPECT_EQ(ui().effectSystem->volume(), 0);
    EXPECT_NE(game().goodSound, nullptr);
    EXPECT_NE(game().badSound, nullptr);
}

TEST_F(GameScene, TheClipsPlayedByNameExistOnTheirObjects) {
    // Clips are found by string, so a renamed clip would still compile and show up only when it is
    // looked up, as it is here.
    const std::map<engine::SceneObject*, std::set<std::string>> clips{
        {ui().homePanel, {"homePanelAnimationHomeToGame", "homePanelAnimationGameToHome", "restartGame"}},
        {ui().gameElements,
         {"gamesPanelAnimationHomeToGame", "gamesPanelAnimationGameToHome", "gamesPanelAnimationGameToHome1"}},
        {ui().messageBox, {"popUp", "popDown"}},
        {ui().deetsPanel, {"scoreIncrease"}},
    };
    for (const auto& [obj, names] : clips) {
        auto* player = obj->getComponent<engine::AnimationPlayer>();
        // The loop below dereferences player, so a missing one has to end the test here.
        ASSERT_NE(player, nullptr) << obj->name();
        for (const auto& n : names) EXPECT_NE(player->clip(n), nullptr) << obj->name() << " " << n;
    }
}

TEST_F(GameScene, HomeIsUpAtTheStartWithTheDetailPanelsOffScreen) {
    EXPECT_TRUE(ui().homePanel->child(0)->activeInHierarchy());
    EXPECT_TRUE(ui().buttonSound->activeInHierarchy());
    // Asks for activeSelf, so the back button must be switched off itself and not just sit under a
    // hidden parent.
    EXPECT_FALSE(ui().buttonBack->activeSelf());
    // The canvas runs from x -400 to 400, so -1008 and 1008 each lie 608 units past an edge. These
    // are local positions; they can be read as screen positions only while the parent adds no
    // offset, which the last check covers.
    EXPECT_EQ(ui().deetsLeft->localPosition.x, -1008);
    EXPECT_EQ(ui().deetsRight->localPosition.x, 1008);
    EXPECT_EQ(ui().deetsLeft->parent()->localPosition.x, 0) << "the X positions are screen positions";
}

TEST_F(GameScene, EachGlassHasTheChildLayoutItsScriptsUse) {
    for (engine::SceneObject* glass : {game().rectangleGlass, game().trapeziumGlass, game().triangleGlass,
                                       game().cylinderGlass}) {
        ASSERT_NE(glass, nullptr);
        // The children are reached by index, so their order matters: 0 is the liquid, 2 and 3 are
        // the spills, 4 is a further picture, and 1 is only counted. Stopping on a wrong count
        // keeps the child(4) lookup in range.
        ASSERT_EQ(glass->childCount(), 5) << glass->name();
        auto* fill = glass->child(0);
        EXPECT_EQ(fill->name(), "Fill");
        ASSERT_NE(fill->getComponent<engine::Image>(), nullptr);
        // With a vertical fill, the fill amount shows as the height of the liquid in the glass.
        // The spills below may use another direction, as long as they have a fill method at all.
        EXPECT_EQ(fill->getComponent<engine::Image>()->fillMethod, engine::FillMethod::Vertical);
        EXPECT_NE(fill->getComponent<glassColorController>(), nullptr);
        for (int spill : {2, 3}) {
            auto* img = glass->child(spill)->getComponent<engine::Image>();
            ASSERT_NE(img, nullptr);
            EXPECT_NE(img->fillMethod, engine::FillMethod::None) << glass->name() << " " << spill;
            EXPECT_NE(glass->child(spill)->getComponent<FillAnimation>(), nullptr);
        }
        EXPECT_NE(glass->child(4)->getComponent<engine::Image>(), nullptr);
    }
}

TEST_F(GameScene, ThePitchersHangInHoldersWithTheirStreams) {
    for (engine::SceneObject* pitcher : {game().hotPitcher, game().coldPitcher}) {
        ASSERT_NE(pitcher, nullptr);
        ASSERT_NE(pitcher->getComponent<Pitcher>(), nullptr);
        ASSERT_GE(pitcher->childCount(), 1);
        ASSERT_NE(pitcher->child(0)->getComponent<engine::Image>(), nullptr);
        EXPECT_EQ(pitcher->child(0)->getComponent<engine::Image>()->fillMethod, engine::FillMethod::Vertical);
        // The stream's animation sits on the holder, not on the pitcher, and its frames are
        // children of the holder too. Tilting the pitcher by its own localRotation therefore
        // leaves the stream unturned.
        auto* fall = pitcher->parent()->getComponent<FallAnimation>();
        ASSERT_NE(fall, nullptr);
        // An animation needs two frames at least to show any change.
        EXPECT_GE(fall->animImages.size(), 2u);
        for (auto* frame : fall->animImages) EXPECT_EQ(frame->parent(), pitcher->parent());
    }
    EXPECT_TRUE(game().hotPitcher->getComponent<Pitcher>()->isHot);
    EXPECT_FALSE(game().coldPitcher->getComponent<Pitcher>()->isHot);
}

TEST_F(GameScene, TheTutorialHasThreePagesAndACounter) {
    auto& t = *TutorialManager::Instance();
    ASSERT_NE(t.tutorialPanel, nullptr);
    EXPECT_FALSE(t.tutorialPanel->activeSelf());
    ASSERT_EQ(t.panelList.size(), static_cast<std::size_t>(TutorialManager::NO_OF_PANELS));
    for (auto* page : t.panelList) {
        // The pages hang directly under tutorialPanel, so switching that one object off hides them
        // with it, as at the start.
        EXPECT_EQ(page->parent(), t.tutorialPanel);
        EXPECT_NE(page->getComponentInChildren<engine::Text>(), nullptr) << page->name();
    }
    ASSERT_NE(t.baseText, nullptr);
    EXPECT_NE(t.baseText->getComponent<engine::Text>(), nullptr);
}

TEST_F(GameScene, AGlassFillsInTwoToFourSecondsAtTheMiddleOfItsSizes) {
    // area / 3000 s of pouring; averaged over many drawn sizes of each glass.
    for (Container* c : game().allGlass) {
        ASSERT_NE(c, nullptr);
        double total = 0;
        // Bounds only the mean, since a single draw may fall outside. At 3000 units of area a
        // second, 2 to 4 s means an average area of 6000 to 12000; one draw of 15000 takes 5 s and
        // is still fine.
        const int draws = 400;
        for (int i = 0; i < draws; ++i) {
            // Each call replaces the container's area, so it has to come before the area is read.
            c->GenerateShape();
            total += c->area / GameManager::PER_SECOND_FILL;
        }
        const double mean = total / draws;
        EXPECT_GE(mean, 2.0) << shapeName(c->shape);
        EXPECT_LE(mean, 4.0) << shapeName(c->shape);
    }
}

// World rectangle of an object (no rotation on these screens).
engine::Rect worldRect(const engine::SceneObject& o) {
    // Corner 0 is the lower left and corner 2 the one diagonally opposite. Corners (10, 20) and
    // (50, 80) give x 10, y 20, width 40, height 60. On a turned object these two are no longer
    // the extremes; boxOf takes the extremes of the corners instead.
    auto c = o.worldCorners();
    return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
}

bool overlap(const engine::Rect& a, const engine::Rect& b) {
    // Strict comparisons let neighbours touch: spans 0 to 10 and 10 to 20 do not overlap, because
    // 10 < 10 is false.
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

TEST_F(GameScene, TheHomeScreenFitsTheCanvasWithoutOverlaps) {
    std::vector<engine::SceneObject*> parts{ui().title, &ui().highScoreTitle->object(), &ui().highScore->object(),
                                            ui().buttonSound, ui().buttonHelp, ui().buttonShare,
                                            ui().buttonLeaderboard, ui().buttonMoreGames,
                                            engine().findObject("buttonPlay")};
    for (std::size_t i = 0; i < parts.size(); ++i) {
        ASSERT_NE(parts[i], nullptr);
        auto r = worldRect(*parts[i]);
        // The canvas is 800 x 1280 units with its origin in the middle, hence limits of 400 and
        // 640 on either side. Lying exactly on an edge is allowed.
        EXPECT_GE(r.x, -400) << parts[i]->name();
        EXPECT_LE(r.x + r.width, 400) << parts[i]->name();
        EXPECT_GE(r.y, -640) << parts[i]->name();
        EXPECT_LE(r.y + r.height, 640) << parts[i]->name();
        // Starting after i compares each pair once and no part with itself: 36 pairs for the nine
        // parts.
        for (std::size_t j = i + 1; j < parts.size(); ++j)
            EXPECT_FALSE(overlap(r, worldRect(*parts[j]))) << parts[i]->name() << " / " << parts[j]->name();
    }
}

TEST_F(GameScene, ThePitchersClearTheTallestGlassAndTheDetailsAtEveryTilt) {
    // The largest triangle glass the level controller can draw (1.5 x 1.5).
    engine::SceneObject* glass = game().triangleGlass;
    const engine::Vec3 scale = glass->localScale;
    glass->localScale = {1.5f, 1.5f, 1};
    // Corner 1 is the upper left, so its y is the top edge. It is read while the glass is
    // enlarged, and the old scale goes back right after for the tests that follow.
    const float glassTop = glass->worldCorners()[1].y;
    glass->localScale = scale;
    const float detailsBottom = ui().deetsLeft->worldCorners()[0].y;

    for (engine::SceneObject* pitcher : {game().hotPitcher, game().coldPitcher}) {
        const engine::Vec3 rotation = pitcher->localRotation;
        // The two pitchers tip in opposite directions, the hot one through negative angles and the
        // cold one through positive ones.
        const float side = pitcher->getComponent<Pitcher>()->isHot ? -1.0f : 1.0f;
        // Steps through 19 tilts, with both 0 and 90 degrees included.
        for (int angle = 0; angle <= 90; angle += 5) {
            pitcher->localRotation = {0, 0, side * static_cast<float>(angle)};
            float low = 1e9f, high = -1e9f;
            // Takes the extremes over the corners because the lowest one changes with the tilt:
            // after a quarter turn, a former side edge is at the bottom.
            for (const auto& c : pitcher->worldCorners()) {
                low = std::min(low, c.y);
                high = std::max(high, c.y);
            }
            EXPECT_GT(low, glassTop) << pitcher->name() << " at " << angle;
            EXPECT_LT(high, detailsBottom) << pitcher->name() << " at " << angle;
        }
        pitcher->localRotation = rotation;
    }
}

// Lowest and highest world x and y of an object's rectangle.
struct Box {
    float x0, y0, x1, y1;
    bool overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

Box boxOf(const engine::SceneObject* obj) {
    // Starts inside out, with the minimums huge and the maximums hugely negative, so that the
    // first corner replaces all four values.
    Box b{1e9f, 1e9f, -1e9f, -1e9f};
    for (const auto& c : obj->worldCorners()) {
        b.x0 = std::min(b.x0, c.x);
        b.y0 = std::min(b.y0, c.y);
        b.x1 = std::max(b.x1, c.x);
        b.y1 = std::max(b.y1, c.y);
    }
    return b;
}

TEST_F(GameScene, ThePromotionIconSitsOnTheCanvasClearOfTheHomeScreensButtonsAndTexts) {
    const Box canvas{-400, -640, 400, 640};
    // boxOf measures only the object's own rectangle, not its children, so the label under the
    // icon needs a pass of its own.
    for (const char* part : {"homePanel/promoteBlock/appIconContainer", "homePanel/promoteBlock/appIconContainer/appIconLabel"}) {
        const Box icon = boxOf(engine().findObject(part));
        EXPECT_TRUE(icon.x0 >= canvas.x0 && icon.x1 <= canvas.x1 && icon.y0 >= canvas.y0 && icon.y1 <= canvas.y1) << part;
        for (const char* other : {"buttonPlay", "buttonSound", "buttonHelp", "buttonShare", "buttonLeaderboard",
                                  "buttonMoreGames", "title", "highScore", "highScoreTitle"})
            EXPECT_FALSE(icon.overlaps(boxOf(engine().findObject(other)))) << part << " covers " << other;
    }
    // An opened picture is drawn after everything else of the home screen.
    engine::SceneObject* home = engine().findObject("homePanel");
    // Later children are drawn over earlier ones, so the dialog also covers the promotion block,
    // which comes right before it.
    EXPECT_EQ(home->child(home->childCount() - 1)->name(), "promoteDialog");
    EXPECT_EQ(home->child(home->childCount() - 2)->name(), "promoteBlock");
}

TEST_F(GameScene, ObjectNamesAreUniqueExceptTheLiquidOfEachGlassAndThePromotionPictures) {
    // The pop-up and the block each hold a picture under the same names; bots reach them by path.
    const std::set<std::string> inBothPromotions{"appImageContainer", "appImage", "closeImage", "closeImageIcon"};
    std::map<std::string, int> count;
    // A name met for the first time starts at 0 in the map, so each value ends as the number of
    // objects with that name.
    engine().forEachObject([&](engine::SceneObject& o) { ++count[o.name()]; });
    for (const auto& [name, n] : count) {
        if (name == "Fill") {
            EXPECT_EQ(n, 4);
            continue;
        }
        // A shared promotion name must occur exactly twice; a single one fails as well, since a
        // picture would then be missing from the pop-up or the block.
        EXPECT_EQ(n, inBothPromotions.count(name) ? 2 : 1) << name;
    }
    // The full path tells the two objects named closeImage apart, which the bare name cannot.
    EXPECT_TRUE(engine().findObject("homePanel/promoteDialog/appImageContainer/appImage/closeImage"));
    EXPECT_TRUE(engine().findObject("homePanel/promoteBlock/appImageContainer/appImage/closeImage"));
}

}  // namespace
