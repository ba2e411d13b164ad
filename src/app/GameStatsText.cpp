#include "app/GameStatsText.h"

#include <algorithm>
#include <string>

#include "engine/ui/Text.h"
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
    // The record is saved when a game ends; a running game that beats it is the best already.
    show(best, std::max(game->highestScoreReached, game->score), shownBest_);
}

}  // namespace app
