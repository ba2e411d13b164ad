#pragma once

#include "engine/base/Math.h"

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace app {

// A pitcher and its holder: the holder carries the falling stream
// (FallAnimation with its frames), the pitcher carries a Pitcher and its
// water image as child 0.
struct PitcherParts {
    engine::SceneObject* holder;
    engine::SceneObject* pitcher;
};

// Builds the hot or the cold pitcher under stand; its spout leans over x = 0.
PitcherParts buildPitcher(engine::Engine& engine, engine::SceneObject* stand, bool hot);

}  // namespace app
