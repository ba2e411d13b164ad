#pragma once

#include <functional>

namespace engine {
class Engine;
}

namespace app {

// Registers the logo scene (0) and the game scene (1) with the engine.
// beforeGameScene, when set, runs once, right before the game scene is first
// built (what the logo scene does not need can be made ready by then).
void registerScenes(engine::Engine& engine, std::function<void(engine::Engine&)> beforeGameScene = {});

}  // namespace app
