#pragma once

namespace engine {
class Engine;
}

namespace app {

// Builds the animated background: the full-screen image whose colour swings
// (colorTransitioner) and the slowly turning pattern over it (PattRotator).
void buildBackground(engine::Engine& engine);

}  // namespace app
