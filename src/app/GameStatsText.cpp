#include "app/GameStatsText.h"

#include <string>

#include "engine/Text.h"
#include "gameplay/GameManager.h"

namespace app {

namespace {

void show(engine::Text* text, int value, int& shown) {
    if (!text || value == shown) return;
    text->text = std::to_string(value);
    shown = value;
}

}  // namespace

void GameStatsText::update() {
    if (!game) return;
    show(level, game->levelNo, shownLevel_);
    show(best, game->highestScoreReached, shownBest_);
}

}  // namespace app
