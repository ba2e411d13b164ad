#pragma once

namespace engine {
class Engine;
class Scene;
}  // namespace engine

namespace app {

// Build number and name of the game scene.
inline constexpr int kGameSceneIndex = 1;
inline constexpr const char* kGameSceneName = "Game";

// Builds the game scene: background, the controller object (GameManager,
// UIController, TutorialManager), home screen, game screen, tutorial,
// leaderboard panels, the continue dialog and sound objects, every reference
// set before it wakes.
void buildGameScene(engine::Engine& engine, engine::Scene& scene);

}  // namespace app
