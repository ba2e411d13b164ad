#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {

class Engine;
class Scene;

// A node of the scene tree: a name, an active flag, ordered children, a
// transform and a layout rectangle, and the components attached to it.
// It owns its children and its components.
//
// The rectangle is `size` around the pivot (0..1 on each axis, 0.5 = centre);
// the local position places the pivot relative to the parent's pivot; rotation
// (degrees, only Z turns the picture) and scale apply around the pivot.
class SceneObject {
public:
    SceneObject(Engine& engine, Scene* scene, std::string name);
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    ~SceneObject();

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    // Own active flag ("shown" / "hidden").
    bool activeSelf() const { return activeSelf_; }
    // Active only when it and every parent are active.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Shows or hides the object; runs enable/disable steps of the subtree.
    void setActive(bool on);

    SceneObject* parent() const { return parent_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    // Child by index, nullptr when out of range.
    SceneObject* child(int index) const;
    // First direct child of that name, nullptr when none.
    SceneObject* find(std::string_view childName) const;
    // A descendant by path of names separated by "/", e.g. "panel/button".
    SceneObject* findPath(std::string_view path) const;
    // First descendant (depth first, tree order) of that name.
    SceneObject* findDescendant(std::string_view descendantName) const;
    // Path from its scene root: names joined with "/".
    std::string path() const;

    // Transform.
    Vec3 localPosition{};
    Vec3 localRotation{};  // Euler angles in degrees
    Vec3 localScale{1, 1, 1};
    // Layout rectangle.
    Vec2 size{100, 100};
    Vec2 pivot{0.5f, 0.5f};

    // World position of the pivot.
    Vec3 worldPosition() const;
    // World corners of the rectangle: lower left, upper left, upper right, lower right.
    std::array<Vec3, 4> worldCorners() const;
    // Maps a point of this object's local space (pivot at 0,0) to the world.
    Vec2 localToWorld(Vec2 p) const;
    // Maps a world point into this object's local space (pivot at 0,0).
    Vec2 worldToLocal(Vec2 p) const;

    // Attaches a new component; runs its awake/onEnable steps when due.
    template <class T, class... Args>
    T* addComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        attach(std::move(owned));
        return raw;
    }
    // Attaches a component made elsewhere (a copy from Component::clone); runs its steps when due.
    Component* attachComponent(std::unique_ptr<Component> component) {
        Component* raw = component.get();
        attach(std::move(component));
        return raw;
    }
    // First live component of type T on this object, nullptr when none.
    template <class T>
    T* getComponent() const {
        for (auto& c : components_)
            if (c->alive())
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    // First component of type T on this object or its descendants (tree order).
    template <class T>
    T* getComponentInChildren(bool includeInactive = true) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = getComponent<T>()) return t;
        for (auto& ch : children_)
            if (!ch->destroyed_)
                if (auto* t = ch->getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    const std::vector<std::unique_ptr<SceneObject>>& children() const { return children_; }

    Engine& engine() const { return *engine_; }
    Scene* scene() const { return scene_; }

    // True once destroyed; a destroyed object is gone for every lookup.
    bool destroyed() const { return destroyed_; }
    std::weak_ptr<LifeToken> lifeToken() const { return token_; }

private:
    friend class Engine;
    friend class Lifecycle;
    friend class Scene;

    void attach(std::unique_ptr<Component> component);
    void refreshActive(bool parentActive);
    void setScene(Scene* scene);
    std::unique_ptr<SceneObject> detachChild(SceneObject* child);
    // 2D affine transform of this object into the world: a b c d tx ty.
    void worldMatrix(float m[6]) const;

    Engine* engine_;
    Scene* scene_;
    std::string name_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyed_ = false;
    SceneObject* parent_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    std::shared_ptr<LifeToken> token_ = std::make_shared<LifeToken>();
};

}  // namespace engine
