#pragma once

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine
class UIController;

namespace app {

// Builds the game-over panel in the space the pitchers leave: the title, the
// reason line over its picture (gameOverTextBg), the made share beside it and
// the restart button. Starts invisible: title transparent, picture at scale 0,
// message and restart hidden, as ShowGameOverPanel(false) leaves them.
void buildGameOverPanel(engine::Engine& engine, engine::SceneObject* screen, UIController& ui);

}  // namespace app
