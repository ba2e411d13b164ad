#include "app/GameOverPanelBuilder.h"

#include "app/FadeWithText.h"
#include "app/SceneKit.h"
#include "app/SceneLayout.h"
#include "app/art/ArtNames.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "ui/UIController.h"

namespace app {

namespace {

// The result block: the made share in a row above the reason's picture or line. It
// bounces in as one (the controller scales gameOverTextBg), so the share hides
// with it between games.
void buildResult(engine::Engine& engine, engine::SceneObject* card, UIController& ui) {
    auto* bg = makeObject(engine, "gameOverTextBg", card, layout::kGameOverTextBgPos, layout::kGameOverTextBgSize);
    ui.gameOverTextBg = addImage(bg, nullptr, engine::Color::white());
    bg->localScale = {0, 0, 0};
    // Two lines fit: the reason and the record notice.
    ui.gameOverMessage = makeText(engine, "gameOverMessage", bg, {0, 0}, {600, 180}, "",
                                  {.fontSize = 40, .color = colors::kInk});
    ui.gameOverMessage->object().setActive(false);
    makeText(engine, "gameOverTextCaption", bg, layout::kGameOverCaptionPos, {200, 40}, "YOUR MIX",
             {.fontSize = 30, .color = colors::kInk});
    ui.gameOverText = makeText(engine, "gameOverText", bg, layout::kGameOverSharePos, {170, 70}, "",
                               {.fontSize = 58, .color = colors::kHot});
}

}  // namespace

void buildGameOverPanel(engine::Engine& engine, engine::SceneObject* screen, UIController& ui) {
    auto* card = makeObject(engine, "gameOverPanel", screen, layout::kGameOverCardPos, layout::kGameOverCardSize);
    addImage(card, picture(engine, art::kPanelGameOver.name), {1, 1, 1, 0});

    ui.gameOverTitle = makeText(engine, "gameOverTitle", card, layout::kGameOverTitlePos, {600, 90}, "GAME OVER",
                                {.fontSize = 76, .color = {0, 0, 0, 0}});
    card->addComponent<FadeWithText>()->leader = ui.gameOverTitle;
    buildResult(engine, card, ui);

    const float s = layout::kGameOverRestartSize;
    auto* restart = makeButton(engine, "gameOverRestart", card, layout::kGameOverRestartPos, {s, s},
                               picture(engine, art::kButtonRound.name), engine::Color::white(), [&ui] { ui.Restart(); });
    addIcon(engine, restart, art::kIconRestart.name, {s * 0.5f, s * 0.5f}, colors::kButton);
    restart->setActive(false);
    ui.gameOverRestart = restart->getComponent<engine::Image>();

    ui.spriteTooHot = picture(engine, art::kTooHot.name);
    ui.spriteTooCold = picture(engine, art::kTooCold.name);
}

}  // namespace app
