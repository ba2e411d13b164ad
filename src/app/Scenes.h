#pragma once

namespace engine {
class Engine;
}

namespace app {

// Registers the logo scene (0) and the game scene (1) with the engine.
void registerScenes(engine::Engine& engine);

}  // namespace app
