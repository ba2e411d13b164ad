/*
 * Creates a scene's root object from name_, which must therefore stay declared before root_.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/SceneObject.h"

namespace engine {

Scene::Scene(Engine& engine, std::string name, int index)
    : name_(std::move(name)), index_(index), root_(std::make_unique<SceneObject>(engine, this, name_)) {}

Scene::~Scene() = default;

}  // namespace engine
