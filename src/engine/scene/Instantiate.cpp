#include "engine/scene/Instantiate.h"

#include "engine/Engine.h"
#include "engine/scene/SceneObject.h"

namespace engine {

SceneObject* CloneMap::map(SceneObject* original) const {
    auto it = objects_.find(original);
    return it == objects_.end() ? original : it->second;
}

SceneObject* CloneMap::copyTree(const SceneObject& from, SceneObject* parent) {
    SceneObject* to = from.engine().createObject(from.name(), parent);
    // Hidden while it is built, so that nothing wakes before the references are in place;
    // the caller gives it its own flag afterwards.
    to->setActive(false);
    objects_[&from] = to;
    to->localPosition = from.localPosition;
    to->localRotation = from.localRotation;
    to->localScale = from.localScale;
    to->size = from.size;
    to->pivot = from.pivot;
    for (const auto& c : from.components()) {
        if (!c->alive()) continue;
        if (auto copy = c->clone()) {
            copy->setEnabled(c->enabled());
            components_[c.get()] = to->attachComponent(std::move(copy));
        }
    }
    for (const auto& child : from.children()) {
        if (child->destroyed()) continue;
        copyTree(*child, to)->setActive(child->activeSelf());
    }
    return to;
}

SceneObject* instantiate(const SceneObject& original, SceneObject* parent) {
    CloneMap map;
    SceneObject* copy = map.copyTree(original, parent);
    // Named apart from its original, so that a name that found the original still finds only it.
    copy->setName(original.name() + "(Clone)");
    for (auto& [from, to] : map.components_) to->remapReferences(map);
    copy->setActive(original.activeSelf());
    return copy;
}

}  // namespace engine
