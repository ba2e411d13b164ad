#pragma once

#include <map>

namespace engine {

class Component;
class SceneObject;

// Which object and component of a copied subtree stands for which original.
class CloneMap {
public:
    // The copy of an original object; the original itself when it lies outside the copied subtree.
    SceneObject* map(SceneObject* original) const;
    // The copy of an original component (same rule).
    template <class T>
    T* map(T* original) const {
        auto it = components_.find(original);
        return it == components_.end() ? original : static_cast<T*>(it->second);
    }

private:
    friend SceneObject* instantiate(const SceneObject& original, SceneObject* parent);
    // Copies from and its subtree under parent, recording each pair.
    SceneObject* copyTree(const SceneObject& from, SceneObject* parent);
    std::map<const SceneObject*, SceneObject*> objects_;
    std::map<const Component*, Component*> components_;
};

// Copies original with its whole subtree under parent (a root of the active
// scene when null), as the last child, named original's name + "(Clone)"; the
// parts below keep their names. Copied are own active flags, transforms,
// rectangles and every component that can copy itself (Component::clone);
// references between parts of the subtree then point into the copy. The copy
// wakes once it is complete, when it is active in the hierarchy.
SceneObject* instantiate(const SceneObject& original, SceneObject* parent);

}  // namespace engine
