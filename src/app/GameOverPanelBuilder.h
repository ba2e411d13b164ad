#pragma once

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine
class UIController;

namespace app {

// Builds the game-over card at the centre of the screen: the title, the made
// share ("YOUR MIX"), the reason line over its picture (gameOverTextBg) and the
// restart button. Starts invisible: card and title transparent, picture at
// scale 0, message and restart hidden, as ShowGameOverPanel(false) leaves them.
void buildGameOverPanel(engine::Engine& engine, engine::SceneObject* screen, UIController& ui);

}  // namespace app
