/*
 * Lays out the in-game screen as a tree under gameElements and stores pointers to its parts in the
 * two controllers: glasses, pitchers and sounds in GameManager, panels and texts in UIController.
 * A child's position counts from its parent's pivot with y upwards, so several sums here turn a
 * coordinate of the play area or a panel edge into a local one. Later siblings are drawn over
 * earlier ones, which makes the build order the drawing order too. The play area, back button,
 * message box and mix result start inactive.
 */
#include "app/GameScreenBuilder.h"

#include "app/AnimationClips.h"
#include "app/GameOverPanelBuilder.h"
#include "app/GameStatsText.h"
#include "app/GlassBuilder.h"
#include "app/PitcherBuilder.h"
#include "app/SceneKit.h"
#include "app/SceneLayout.h"
#include "app/art/ArtNames.h"
#include "engine/Engine.h"
#include "engine/time/AnimationPlayer.h"
#include "engine/ui/GroupFader.h"
#include "engine/ui/Image.h"
#include "gameplay/GameManager.h"
#include "ui/BackButton.h"
#include "ui/UIController.h"

namespace app {

namespace {

// A tag on the counter: its caption right-aligned up to a point right of the
// middle, the number left-aligned from there, so that any count fits the tag.
engine::Text* counterTag(engine::Engine& engine, engine::SceneObject* counter, const std::string& name, float x,
                         float y, const char* caption) {
    auto* tag = makeObject(engine, name + "Tag", counter, {x, y}, layout::kCounterTagSize);
    addImage(tag, picture(engine, art::kPanelDetail.name), colors::kPanel);
    // The caption's box ends 6 left of split and the number's box starts 6 right of it. With a tag
    // 200 wide, split is 24, the caption box runs from -82 to 18 and the number box from 30 to
    // 130. Longer numbers grow to the right and never push the caption.
    const float w = layout::kCounterTagSize.x, split = w * 0.12f;
    makeText(engine, name + "Caption", tag, {split - w / 4 - 6, 0}, {w / 2, 40}, caption,
             {.fontSize = 24, .color = {colors::kInk.r, colors::kInk.g, colors::kInk.b, 0.75f},
              .align = engine::TextAlign::Right});
    return makeText(engine, name, tag, {split + w / 4 + 6, 0}, {w / 2, 56}, "",
                    {.fontSize = 40, .color = colors::kInk, .align = engine::TextAlign::Left});
}

// The counter the glasses stand on, with the level reached and the best score on its front.
void buildCounter(engine::Engine& engine, engine::SceneObject* area, const GameManager& game) {
    const float standY = layout::kGlassStandPos.y;
    // Places the picture so that the line kCounterStandY below its top edge falls at the height of
    // the glasses' feet. With a height of 300 and a stand line at 40, the centre lies 110 below
    // standY, the top 40 above it.
    const float centreY = standY - (art::kCounter.height / 2 - art::kCounterStandY);
    auto* counter = makeObject(engine, "counter", area, {0, centreY}, {art::kCounter.width, art::kCounter.height});
    addImage(counter, picture(engine, art::kCounter.name), engine::Color::white());
    auto* stats = counter->addComponent<GameStatsText>();
    stats->game = &game;
    // kCounterTagY is measured in the play area, while the tags are children of the counter, so
    // the counter's own centre is taken off. The tags therefore stay where they are if the counter
    // picture changes height.
    const float y = layout::kCounterTagY - centreY;
    stats->level = counterTag(engine, counter, "counterLevel", -layout::kCounterTagX, y, "LEVEL");
    stats->best = counterTag(engine, counter, "counterBest", layout::kCounterTagX, y, "BEST");
}

void buildGlasses(engine::Engine& engine, engine::SceneObject* area, GameManager& game) {
    auto* stand = makeObject(engine, "glassStand", area, layout::kGlassStandPos, {0, 0});
    // The scale sits on the stand, so each glass keeps its unscaled layout size, and the spill and
    // overflow sums in buildGlass work in those units.
    stand->localScale = {layout::kGlassStandScale, layout::kGlassStandScale, 1};
    // The ratios are those of the containers the level controller binds to these glasses.
    game.rectangleGlass = buildGlass(
        engine, stand, {"rectangleGlass", art::kRectangleGlass, layout::kRectangleGlassSize, 0.812f, 0.794f},
        colors::kHot);
    game.trapeziumGlass = buildGlass(
        engine, stand, {"trapeziumGlass", art::kTrapeziumGlass, layout::kTrapeziumGlassSize, 0.9f, 0.9f},
        colors::kHot);
    // The height ratio comes first, then the width ratio: the liquid takes 37.5% of this glass's
    // height and its full width. The last value replaces the default spill width of 1.75, so the
    // high puddle is 1.2 glass widths and the low one 0.9.
    game.triangleGlass = buildGlass(
        engine, stand, {"triangleGlass", art::kTriangleGlass, layout::kTriangleGlassSize, 0.375f, 1.0f, 1.2f},
        colors::kHot);
    game.cylinderGlass = buildGlass(
        engine, stand, {"cylinderGlass", art::kCylinderGlass, layout::kCylinderGlassSize, 0.466f, 1.0f},
        colors::kHot);
}

void buildPitchers(engine::Engine& engine, engine::SceneObject* area, GameManager& game) {
    auto* stand = makeObject(engine, "pitcherStand", area, layout::kPitcherStandPos, {0, 0});
    stand->localScale = {layout::kPitcherStandScale, layout::kPitcherStandScale, 1};
    game.hotPitcher = buildPitcher(engine, stand, true).pitcher;
    auto cold = buildPitcher(engine, stand, false);
    game.coldPitcher = cold.pitcher;
    // The holder is hidden rather than the pitcher, so everything built under it disappears as
    // well. The hot pitcher is the one shown at the start.
    cold.holder->setActive(false);
}

// A detail panel docked at a top corner; its pivot is on the screen edge.
engine::SceneObject* detailPanel(engine::Engine& engine, engine::SceneObject* parent, const char* name, bool left,
                                 const char* caption) {
    // The sign mirrors one layout for both corners: -1 puts the panel at the left hidden position,
    // 1 at the right one.
    const float side = left ? -1.0f : 1.0f;
    auto* panel = makeObject(engine, name, parent, {side * layout::kDeetsHiddenX, layout::kDeetsY}, layout::kDeetsSize);
    panel->pivot = {left ? 0.0f : 1.0f, 0.5f};
    addImage(panel, picture(engine, art::kPanelDetail.name), colors::kPanel);
    // Children are placed from the pivot on the outer edge, so the panel's middle is half a width
    // inwards. For a width of 300 that is 150 on the left panel and -150 on the right one.
    // buildDetails writes the same offsets out by hand, so a change of pivot must reach both.
    const float mid = -side * layout::kDeetsSize.x / 2;
    makeText(engine, std::string(name) + "Caption", panel, {mid, 34}, {300, 40}, caption,
             {.fontSize = 28, .color = colors::kInk});
    return panel;
}

void buildDetails(engine::Engine& engine, engine::SceneObject* screen, UIController& ui) {
    ui.deetsLeft = detailPanel(engine, screen, "deetsLeft", true, "HOT WATER");
    ui.compositionValText = makeText(engine, "compositionValText", ui.deetsLeft, {layout::kDeetsSize.x / 2, -16},
                                     {300, 70}, "50%", {.fontSize = 60, .color = colors::kHot});
    ui.deetsRight = detailPanel(engine, screen, "deetsRight", false, "SCORE");
    // The score has a holder of its own so that the scoreIncrease clip plays on the number and
    // leaves the panel and its caption still. Despite its name, levelText stands under the SCORE
    // caption.
    ui.deetsPanel = makeObject(engine, "deetsPanel", ui.deetsRight, {-layout::kDeetsSize.x / 2, -16}, {300, 70});
    ui.deetsPanel->addComponent<engine::AnimationPlayer>()->addClip(clips::scoreIncrease());
    ui.levelText = makeText(engine, "levelText", ui.deetsPanel, {0, 0}, {300, 70}, "0",
                            {.fontSize = 60, .color = colors::kInk});
}

void buildBackButton(engine::Engine& engine, engine::SceneObject* screen, UIController& ui) {
    auto* back = makeObject(engine, "buttonBack", screen, layout::kBackButtonPos, layout::kBackButtonSize);
    addImage(back, picture(engine, art::kButtonRound.name), colors::kButton, true);
    addIcon(engine, back, art::kIconBack.name, {55, 55}, engine::Color::white());
    // This BackButton keeps the default takesPresses, unlike the one on the controller object. Its
    // restartButton is set by buildGameScene, once the game-over panel has been built.
    back->addComponent<BackButton>();
    back->setActive(false);
    ui.buttonBack = back;
}

void buildMessages(engine::Engine& engine, engine::SceneObject* screen, UIController& ui) {
    auto* box = makeObject(engine, "messageBox", screen, layout::kMessageBoxPos, layout::kMessageBoxSize);
    addImage(box, picture(engine, art::kPanelMessage.name), colors::kPanel);
    auto* player = box->addComponent<engine::AnimationPlayer>();
    player->addClip(clips::popUp());
    player->addClip(clips::popDown());
    ui.messageWindow = makeText(engine, "messageWindow", box, {0, 0}, {400, 100}, "",
                                {.fontSize = 64, .color = colors::kHot});
    box->setActive(false);
    ui.messageBox = box;

    // A point without size that fixes where the mix result belongs. The text starts 800 left of it
    // and 400 below, so moving kMadResultAnchor moves the whole path along with it.
    auto* anchor = makeObject(engine, "madResultAnchor", screen, layout::kMadResultAnchor, {0, 0});
    ui.madResult = makeText(engine, "madResult", anchor, {-800, -400}, {300, 80}, "",
                            {.fontSize = 64, .color = engine::Color::black()});
    ui.madResult->object().setActive(false);
}

}  // namespace

// Fills in both controllers while building and returns the screen's root object. Callers that need
// ui.buttonBack or ui.gameOverRestart must run after it.
engine::SceneObject* buildGameScreen(engine::Engine& engine, GameManager& game, UIController& ui) {
    auto* screen = makeObject(engine, "gameElements", nullptr, {0, 0}, layout::kCanvas);
    auto* player = screen->addComponent<engine::AnimationPlayer>();
    player->addClip(clips::gamesPanelAnimationHomeToGame());
    player->addClip(clips::gamesPanelAnimationGameToHome());
    player->addClip(clips::gamesPanelAnimationGameToHome1());
    ui.gameElements = screen;

    // The object takes its name from the animation clips' header, so the name has one source for
    // the clips and the scene.
    auto* area = makeObject(engine, clips::kPlayArea, screen, {0, 0}, {0, 0});
    area->addComponent<engine::GroupFader>();
    // The counter comes first so that the glasses and pitchers are drawn in front of it.
    buildCounter(engine, area, game);
    buildGlasses(engine, area, game);
    buildPitchers(engine, area, game);
    area->setActive(false);

    buildDetails(engine, screen, ui);
    buildBackButton(engine, screen, ui);
    buildMessages(engine, screen, ui);
    // Built last, so the card lies over the play area, the detail panels and the messages.
    buildGameOverPanel(engine, screen, game, ui);
    game.goodSound = engine.resources().sound(art::kSoundGood);
    game.badSound = engine.resources().sound(art::kSoundBad);
    return screen;
}

}  // namespace app
