#pragma once

namespace engine {
class Engine;
class Scene;
}  // namespace engine

namespace app {

// Build number and name of the logo scene that opens the app.
inline constexpr int kLogoSceneIndex = 0;
inline constexpr const char* kLogoSceneName = "Logo";

// Builds the logo scene: the maker's logo on a plain background; LoadingLogo
// moves on to the game scene 0.2 s after it starts.
void buildLogoScene(engine::Engine& engine, engine::Scene& scene);

}  // namespace app
