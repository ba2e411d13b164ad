#pragma once

#include <memory>
#include <string>

namespace engine {

class Engine;
class SceneObject;

// A loaded scene: an invisible root object whose children are the scene's
// root objects. Paths of objects start below the root.
class Scene {
public:
    Scene(Engine& engine, std::string name, int index);
    ~Scene();
    const std::string& name() const { return name_; }
    // Build number of the scene (-1 for the scene of objects kept across loads).
    int index() const { return index_; }
    SceneObject& root() { return *root_; }
    const SceneObject& root() const { return *root_; }

private:
    std::string name_;
    int index_;
    std::unique_ptr<SceneObject> root_;
};

}  // namespace engine
