#pragma once

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

// The opening and closing of a promotion picture.
namespace promote {

// Sets the scale to 0 and grows it to 1 over 0.8 s with a back-out ease (overshoots, then settles).
void growIn(engine::Engine& engine, engine::SceneObject& picture);
// Shrinks the scale to 0 over 0.4 s with a back-in ease, then hides container (if it is still there).
void shrinkAndHide(engine::Engine& engine, engine::SceneObject& picture, engine::SceneObject* container);

}  // namespace promote
