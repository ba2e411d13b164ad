#pragma once

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine
class TutorialManager;

namespace app {

// Builds the full-screen tutorial panel (hidden) with its three pages, their
// pictures and the page counter; sets the tutorial's references.
engine::SceneObject* buildTutorial(engine::Engine& engine, TutorialManager& tutorial);

}  // namespace app
