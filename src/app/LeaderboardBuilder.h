#pragma once

namespace engine {
class Engine;
}
class UIController;

namespace app {

// Builds the player-name panel and the leaderboard panel with its scrolling
// list, row template and buttons (both panels hidden), and the HighScores
// service object; sets the screen controller's references.
void buildLeaderboardPanels(engine::Engine& engine, UIController& ui);

}  // namespace app
