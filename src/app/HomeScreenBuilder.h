#pragma once

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine
class UIController;

namespace app {

// Builds the home screen (homePanel with its animation player): the title, the
// best score, Play and the row of sound, help, share, leaderboard and more-games
// buttons, and the cross-promotion above them; sets the screen controller's
// references to them. Child 0 of
// homePanel ("homeMenu", holding Play) is shown exactly while home is up.
engine::SceneObject* buildHomeScreen(engine::Engine& engine, UIController& ui);

}  // namespace app
