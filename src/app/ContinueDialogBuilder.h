#pragma once

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace app {

// Builds the continue offer "continueDialog" (hidden; nothing opens it yet): a
// dialog card with the count-down ring and its seconds, Continue and No Thanks.
// Its DialogReborn runs the count-down each time it is shown.
engine::SceneObject* buildContinueDialog(engine::Engine& engine);

}  // namespace app
