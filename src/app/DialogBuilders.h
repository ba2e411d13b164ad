#pragma once

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine
class TutorialManager;
class UIController;

namespace app {

// Builds the full-screen tutorial panel (hidden) with its three pages, their
// pictures and the page counter; sets the tutorial's references.
engine::SceneObject* buildTutorial(engine::Engine& engine, TutorialManager& tutorial);

// Builds the player-name panel and the leaderboard panel with its list (both
// hidden); sets the screen controller's references.
void buildLeaderboardPanels(engine::Engine& engine, UIController& ui);

}  // namespace app
