#include "app/GameOverPanelBuilder.h"

#include "app/FadeWithText.h"
#include "app/GameStatsText.h"
#include "app/SceneKit.h"
#include "app/SceneLayout.h"
#include "app/art/ArtNames.h"
#include "engine/Engine.h"
#include "engine/ui/Image.h"
#include "ui/UIController.h"

namespace app {

namespace {

// A light warm tint for the chip and tiles on the white card.
constexpr engine::Color kTileTint{1.0f, 0.95f, 0.9f, 1};

// "YOUR MIX" and the made share: the caption right-aligned up to the centre,
// the share centred in a chip beside it.
void buildMixRow(engine::Engine& engine, engine::SceneObject* bg, UIController& ui) {
    const float captionWidth = 240;
    const engine::Vec2 captionPos{layout::kGameOverCaptionRight - captionWidth / 2, layout::kGameOverMixRowY};
    makeText(engine, "gameOverTextCaption", bg, captionPos, {captionWidth, 40}, "YOUR MIX",
             {.fontSize = 30, .color = colors::kInk, .align = engine::TextAlign::Right});
    auto* chip = makeObject(engine, "gameOverTextChip", bg, layout::kGameOverChipPos, layout::kGameOverChipSize);
    addImage(chip, picture(engine, art::kPanelDetail.name), kTileTint);
    ui.gameOverText = makeText(engine, "gameOverText", bg, layout::kGameOverChipPos, layout::kGameOverChipSize, "",
                               {.fontSize = 52, .color = colors::kHot});
}

// The best score and the level this game reached, either side of the restart button.
void buildStats(engine::Engine& engine, engine::SceneObject* bg, const GameManager& game) {
    auto* stats = bg->addComponent<GameStatsText>();
    stats->game = &game;
    const float y = layout::kGameOverRestartPos.y - layout::kGameOverTextBgPos.y;
    const TextStyle style{.fontSize = 50, .color = colors::kInk};
    auto tile = [&](const char* name, float x, const char* caption) {
        auto* t = makeObject(engine, std::string(name) + "Tile", bg, {x, y}, layout::kGameOverStatsTileSize);
        addImage(t, picture(engine, art::kPanelDetail.name), kTileTint);
        return makeCaptionedValue(engine, name, t, {0, -4}, layout::kGameOverStatsTileSize.x, caption, style);
    };
    stats->best = tile("gameOverBest", -layout::kGameOverStatsX, "BEST");
    stats->level = tile("gameOverLevel", layout::kGameOverStatsX, "LEVEL");
}

// The result block: the mix row above the reason's picture or line, and the
// stats row. It bounces in as one (the controller scales gameOverTextBg), so
// all of it hides with it between games.
void buildResult(engine::Engine& engine, engine::SceneObject* card, const GameManager& game, UIController& ui) {
    auto* bg = makeObject(engine, "gameOverTextBg", card, layout::kGameOverTextBgPos, layout::kGameOverTextBgSize);
    ui.gameOverTextBg = addImage(bg, nullptr, engine::Color::white());
    bg->localScale = {0, 0, 0};
    // Two lines fit: the reason and the record notice.
    ui.gameOverMessage = makeText(engine, "gameOverMessage", bg, {0, 0}, {600, 180}, "",
                                  {.fontSize = 40, .color = colors::kInk});
    ui.gameOverMessage->object().setActive(false);
    buildMixRow(engine, bg, ui);
    buildStats(engine, bg, game);
}

}  // namespace

void buildGameOverPanel(engine::Engine& engine, engine::SceneObject* screen, const GameManager& game,
                        UIController& ui) {
    auto* card = makeObject(engine, "gameOverPanel", screen, layout::kGameOverCardPos, layout::kGameOverCardSize);
    addImage(card, picture(engine, art::kPanelGameOver.name), {1, 1, 1, 0});

    ui.gameOverTitle = makeText(engine, "gameOverTitle", card, layout::kGameOverTitlePos, {600, 90}, "GAME OVER",
                                {.fontSize = 76, .color = {0, 0, 0, 0}});
    card->addComponent<FadeWithText>()->leader = ui.gameOverTitle;
    buildResult(engine, card, game, ui);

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
