#pragma once

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine
class GameManager;
class UIController;

namespace app {

// Builds the game screen (gameElements with its animation player): the play
// area with the four glasses and the two pitchers, the level-detail panels,
// the on-screen back button, the message box, the mix result and the
// game-over panel; sets the level and screen controllers' references to them.
engine::SceneObject* buildGameScreen(engine::Engine& engine, GameManager& game, UIController& ui);

}  // namespace app
