/*
 * Keeps the scene tree and answers questions about it: lookups by name, paths, and positions
 * worked out by walking up the parents. Changes of the active flag and new components are recorded
 * here first and then handed to the engine. World positions are computed afresh on each call, so
 * the public transform fields can be written freely.
 */
#include "engine/scene/SceneObject.h"

#include <cmath>
#include <numbers>

#include "engine/Engine.h"

namespace engine {

SceneObject::SceneObject(Engine& engine, Scene* scene, std::string name)
    : engine_(&engine), scene_(scene), name_(std::move(name)) {}

SceneObject::~SceneObject() = default;

void SceneObject::setActive(bool on) {
    if (activeSelf_ == on || destroyed_) return;
    activeSelf_ = on;
    engine_->setObjectActive(*this, on);
}

void SceneObject::refreshActive(bool parentActive) {
    // The cached flag depends on the parent's, so parents are settled before children: a shown
    // child under a hidden parent gets false.
    activeInHierarchy_ = parentActive && activeSelf_;
    for (auto& ch : children_) ch->refreshActive(activeInHierarchy_);
}

void SceneObject::setScene(Scene* scene) {
    scene_ = scene;
    for (auto& ch : children_) ch->setScene(scene);
}

SceneObject* SceneObject::child(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)].get();
}

SceneObject* SceneObject::find(std::string_view childName) const {
    for (auto& ch : children_)
        if (!ch->destroyed_ && ch->name_ == childName) return ch.get();
    return nullptr;
}

// For "panel/button" it finds "panel", then searches that for "button". It doesn't go back to try
// a second "panel" when the first lacks the button. An empty path gives this object itself.
SceneObject* SceneObject::findPath(std::string_view path) const {
    const SceneObject* cur = this;
    while (cur && !path.empty()) {
        auto slash = path.find('/');
        cur = cur->find(path.substr(0, slash));
        // Without the npos case, slash + 1 would wrap to 0 and the last name would be searched for
        // again.
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<SceneObject*>(cur);
}

SceneObject* SceneObject::findDescendant(std::string_view descendantName) const {
    for (auto& ch : children_) {
        if (ch->destroyed_) continue;
        if (ch->name_ == descendantName) return ch.get();
        if (auto* d = ch->findDescendant(descendantName)) return d;
    }
    return nullptr;
}

// Hands ownership to the caller, or null when c is not a direct child. The detached object keeps
// its old scene_ and cached active flag until setScene and refreshActive run.
std::unique_ptr<SceneObject> SceneObject::detachChild(SceneObject* c) {
    for (auto it = children_.begin(); it != children_.end(); ++it)
        if (it->get() == c) {
            auto owned = std::move(*it);
            children_.erase(it);
            owned->parent_ = nullptr;
            return owned;
        }
    return nullptr;
}

std::string SceneObject::path() const {
    // The scene root's name is left out, so a button in a root-level panel gives "panel/button";
    // the root itself gives its own name.
    if (!parent_ || !parent_->parent_) return name_;
    return parent_->path() + "/" + name_;
}

void SceneObject::attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    // Set before the engine is told, because the component reaches the engine through object_.
    c->object_ = this;
    components_.push_back(std::move(component));
    engine_->registerComponent(c);
    engine_->onObjectAttached(*this, *c);
}

void SceneObject::worldMatrix(float m[6]) const {
    float rad = localRotation.z * std::numbers::pi_v<float> / 180.0f;
    float cs = cosine(rad), sn = sine(rad);
    // local = translate * rotate * scale
    float l[6] = {cs * localScale.x, sn * localScale.x, -sn * localScale.y, cs * localScale.y, localPosition.x,
                  localPosition.y};
    if (!parent_) {
        for (int i = 0; i < 6; ++i) m[i] = l[i];
        return;
    }
    float p[6];
    parent_->worldMatrix(p);
    // Parent times local: under an unrotated parent at x 10 with scale 2, a child at x 5 lands at
    // 2 * 5 + 10 = 20.
    m[0] = p[0] * l[0] + p[2] * l[1];
    m[1] = p[1] * l[0] + p[3] * l[1];
    m[2] = p[0] * l[2] + p[2] * l[3];
    m[3] = p[1] * l[2] + p[3] * l[3];
    m[4] = p[0] * l[4] + p[2] * l[5] + p[4];
    m[5] = p[1] * l[4] + p[3] * l[5] + p[5];
}

Vec2 SceneObject::localToWorld(Vec2 q) const {
    float m[6];
    worldMatrix(m);
    return {m[0] * q.x + m[2] * q.y + m[4], m[1] * q.x + m[3] * q.y + m[5]};
}

Vec2 SceneObject::worldToLocal(Vec2 q) const {
    float m[6];
    worldMatrix(m);
    float det = m[0] * m[3] - m[2] * m[1];
    // A zero scale on either axis, here or in a parent, flattens the matrix and leaves no inverse,
    // so the pivot is returned.
    if (det == 0) return {0, 0};
    float x = q.x - m[4], y = q.y - m[5];
    return {(m[3] * x - m[2] * y) / det, (-m[1] * x + m[0] * y) / det};
}

Vec3 SceneObject::worldPosition() const {
    Vec2 p = localToWorld({0, 0});
    return {p.x, p.y, 0};
}

std::array<Vec3, 4> SceneObject::worldCorners() const {
    // Size 100 with pivot 0.5 spans -50 to 50; with pivot 0 it spans 0 to 100.
    float x0 = -pivot.x * size.x, x1 = (1 - pivot.x) * size.x;
    float y0 = -pivot.y * size.y, y1 = (1 - pivot.y) * size.y;
    Vec2 c[4] = {localToWorld({x0, y0}), localToWorld({x0, y1}), localToWorld({x1, y1}), localToWorld({x1, y0})};
    return {Vec3{c[0].x, c[0].y, 0}, Vec3{c[1].x, c[1].y, 0}, Vec3{c[2].x, c[2].y, 0}, Vec3{c[3].x, c[3].y, 0}};
}

}  // namespace engine
