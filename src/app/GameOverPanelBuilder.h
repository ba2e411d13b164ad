#pragma once

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine
class GameManager;
class UIController;

namespace app {

// Builds the game-over card at the centre of the screen: the title, the made
// share ("YOUR MIX"), the reason line over its picture (gameOverTextBg), the
// restart button between the best score and the level reached. Starts
// invisible: card and title transparent, picture at scale 0, message and
// restart hidden, as ShowGameOverPanel(false) leaves them.
void buildGameOverPanel(engine::Engine& engine, engine::SceneObject* screen, const GameManager& game,
                        UIController& ui);

}  // namespace app
