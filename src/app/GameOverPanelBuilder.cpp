#include "app/GameOverPanelBuilder.h"

#include "app/SceneKit.h"
#include "app/SceneLayout.h"
#include "app/art/ArtNames.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "ui/UIController.h"

namespace app {

void buildGameOverPanel(engine::Engine& engine, engine::SceneObject* screen, UIController& ui) {
    auto* panel = makeObject(engine, "gameOverPanel", screen, {0, 0}, {0, 0});

    ui.gameOverTitle = makeText(engine, "gameOverTitle", panel, layout::kGameOverTitlePos, {600, 90}, "GAME OVER",
                                {.fontSize = 76, .color = {0, 0, 0, 0}});

    auto* bg = makeObject(engine, "gameOverTextBg", panel, layout::kGameOverTextBgPos, layout::kGameOverTextBgSize);
    ui.gameOverTextBg = addImage(bg, nullptr, engine::Color::white());
    bg->localScale = {0, 0, 0};
    // Two lines fit: the reason and the record notice.
    ui.gameOverMessage = makeText(engine, "gameOverMessage", bg, {0, 0}, {380, 220}, "",
                                  {.fontSize = 36, .color = colors::kInk});
    ui.gameOverMessage->object().setActive(false);
    const float side = layout::kGameOverRestartPos.x;
    makeText(engine, "gameOverTextCaption", bg, {-side, 55}, {layout::kGameOverSideSize, 40}, "YOUR MIX",
             {.fontSize = 24, .color = colors::kInk});
    ui.gameOverText = makeText(engine, "gameOverText", bg, {-side, 0}, {layout::kGameOverSideSize, 80}, "",
                               {.fontSize = 52, .color = colors::kHot});

    const float s = layout::kGameOverSideSize;
    auto* restart = makeButton(engine, "gameOverRestart", panel, layout::kGameOverRestartPos, {s, s},
                               picture(engine, art::kButtonRound.name), engine::Color::white(), [&ui] { ui.Restart(); });
    addIcon(engine, restart, art::kIconRestart.name, {s * 0.5f, s * 0.5f}, colors::kButton);
    restart->setActive(false);
    ui.gameOverRestart = restart->getComponent<engine::Image>();

    ui.spriteTooHot = picture(engine, art::kTooHot.name);
    ui.spriteTooCold = picture(engine, art::kTooCold.name);
}

}  // namespace app
