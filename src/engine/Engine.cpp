/*
 * Owns the scenes and services and drives them frame by frame. Objects live in two trees, the
 * active scene and a kept one that survives scene changes, while flat lists of raw component
 * pointers serve the per-frame passes. A component is awoken, enabled and started before its
 * updates run. Destruction has two stages: callbacks and marking happen at once, but memory is
 * freed at the end of a frame, so pointers in use during the frame stay valid. Scene changes asked
 * for inside a frame wait for its end too.
 */
#include "engine/Engine.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/time/AnimationPlayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask.h"

namespace engine {

namespace {
// The engine constructed last; its destructor clears this only if no newer engine has taken the
// place.
Engine* g_current = nullptr;
}

Engine* Engine::current() { return g_current; }

Engine::Engine(EngineConfig config)
    : store_(config.dataDir.empty() ? SettingsStore::inMemory() : SettingsStore::open(config.dataDir)),
      http_(std::make_unique<HttpRequests>(config.http)),
      work_(std::make_unique<BackgroundWork>(config.work)),
      random_(config.seed),
      kept_(std::make_unique<Scene>(*this, "DontDestroyOnLoad", -1)) {
    device_.dataDir = config.dataDir;
    device_.assetsDir = config.assetsDir;
    // A full-screen layer (an advertisement) is a screen of its own: a held pointer stops reaching the game.
    overlays_.setOnBlockingShown([this] { input_.withholdPointer(); });
    g_current = this;
}

Engine::~Engine() {
    // Destroy steps run while every service still exists.
    for (Scene* s : loadedScenes())
        for (auto& ch : s->root().children_) destroySubtree(*ch);
    // These lists hold raw pointers into the scenes, so they are emptied before the scenes
    // themselves go.
    components_.clear();
    players_.clear();
    late_.clear();
    if (g_current == this) g_current = nullptr;
}

std::vector<Scene*> Engine::loadedScenes() {
    std::vector<Scene*> out;
    if (active_) out.push_back(active_.get());
    out.push_back(kept_.get());
    return out;
}

// ----- scenes -----

void Engine::registerScene(int index, std::string name, SceneBuilder build) {
    builders_[index] = {std::move(name), std::move(build)};
}

void Engine::loadScene(int index) {
    if (!builders_.count(index)) {
        Log::error("Engine: there is no scene number " + std::to_string(index));
        return;
    }
    // Inside a frame the request only waits, as callers may be components of the scene to be torn
    // down. A second request in the same frame replaces the first.
    if (inFrame_)
        pendingScene_ = index;
    else
        buildScene(index);
}

void Engine::buildScene(int index) {
    if (active_) {
        auto& root = active_->root();
        while (!root.children_.empty()) destroyImmediate(root.children_.front().get());
    }
    auto& [name, build] = builders_.at(index);
    active_ = std::make_unique<Scene>(*this, name, index);
    // While this count is above zero, attaching components and switching objects or components run
    // no callbacks, so no awake() sees a half-built scene.
    ++building_;
    build(*this, *active_);
    --building_;
    // Wake the new scene in tree order once every object and reference is in place.
    for (auto& obj : liveChildren(active_->root()))
        if (obj) wakeSubtree(*obj);
}

// Moves the whole top-level branch, not just the object: with root > A > B > C, passing C moves A
// and all below it. An object already in the kept scene stays where it is.
void Engine::dontDestroyOnLoad(SceneObject* obj) {
    if (!obj || obj->destroyed_) return;
    SceneObject* top = obj;
    while (top->parent_ && top->parent_->parent_) top = top->parent_;
    if (top->scene_ == kept_.get()) return;
    SceneObject* root = top->parent_;
    if (!root) return;
    auto owned = root->detachChild(top);
    owned->parent_ = &kept_->root();
    owned->setScene(kept_.get());
    kept_->root().children_.push_back(std::move(owned));
}

// ----- objects -----

SceneObject* Engine::createObject(std::string name, SceneObject* parent) {
    if (!parent) {
        // Objects can be made before any scene is loaded; they then get a placeholder scene.
        if (!active_) active_ = std::make_unique<Scene>(*this, "Untitled", 0);
        parent = &active_->root();
    }
    auto obj = std::make_unique<SceneObject>(*this, parent->scene_, std::move(name));
    SceneObject* raw = obj.get();
    raw->parent_ = parent;
    // A scene root has no parent and counts as active whatever its own flag says, so top-level
    // objects start active.
    raw->activeInHierarchy_ = parent->activeInHierarchy_ || parent->parent_ == nullptr;
    parent->children_.push_back(std::move(obj));
    return raw;
}

void Engine::destroy(SceneObject* obj) { destroyImmediate(obj); }

// Takes the object out of its tree now but parks it in the graveyard, since the caller may be one
// of its own components. releaseDestroyed() frees it later.
void Engine::destroyImmediate(SceneObject* obj) {
    if (!obj || obj->destroyed_ || !obj->parent_) return;
    destroySubtree(*obj);
    auto owned = obj->parent_->detachChild(obj);
    if (owned) graveyard_.push_back(std::move(owned));
}

void Engine::destroySubtree(SceneObject& obj) {
    if (obj.destroyed_) return;
    // Set before any callback, so a destroy step that destroys this object again returns at once.
    // Children go before the object's own components.
    obj.destroyed_ = true;
    for (auto& ch : obj.children_) destroySubtree(*ch);
    for (auto& c : obj.components_) {
        if (!c->alive()) continue;
        // onDisable() is owed only where onEnable() ran, which keeps the two paired.
        if (c->enabledCalled_) {
            c->enabledCalled_ = false;
            c->onDisable();
        }
        c->onDestroy();
        sequences_.stopAll(c.get());
        scheduler_.cancelAll(c.get());
        c->token_.reset();
    }
    obj.token_.reset();
    obj.activeInHierarchy_ = false;
    // The component lists are not trimmed here because a pass may be walking them by index; this
    // flag makes releaseDestroyed() do it.
    componentsDirty_ = true;
}

// A name with a slash is looked up as a path and gives at most one object per scene; a plain name
// collects every match in both trees.
std::vector<SceneObject*> Engine::findObjects(std::string_view nameOrPath) {
    std::vector<SceneObject*> out;
    if (nameOrPath.find('/') != std::string_view::npos) {
        for (Scene* s : loadedScenes())
            if (auto* o = s->root().findPath(nameOrPath)) out.push_back(o);
        return out;
    }
    forEachObject([&](SceneObject& o) {
        if (o.name() == nameOrPath) out.push_back(&o);
    });
    return out;
}

// Null means none or several: two objects named "Row" give null, not the first of them.
SceneObject* Engine::findObject(std::string_view nameOrPath) {
    auto all = findObjects(nameOrPath);
    return all.size() == 1 ? all.front() : nullptr;
}

namespace {
void walk(SceneObject& o, const std::function<void(SceneObject&)>& fn) {
    if (o.destroyed()) return;
    fn(o);
    // By index with the size read anew, so children that fn adds are visited and a regrown list
    // does not break the loop.
    for (std::size_t i = 0; i < o.children().size(); ++i) walk(*o.children()[i], fn);
}
}  // namespace

void Engine::forEachObject(const std::function<void(SceneObject&)>& fn) {
    for (Scene* s : loadedScenes())
        for (std::size_t i = 0; i < s->root().children().size(); ++i) walk(*s->root().children()[i], fn);
}

// ----- lifecycle -----

// The children as weak handles: a step may destroy or add siblings while the
// subtree is walked, and no sibling may be skipped for it.
std::vector<Ref<SceneObject>> Engine::liveChildren(SceneObject& obj) {
    std::vector<Ref<SceneObject>> out;
    out.reserve(obj.children_.size());
    for (auto& ch : obj.children_) out.emplace_back(ch.get());
    return out;
}

void Engine::registerComponent(Component* c) {
    components_.push_back(c);
    if (auto* a = dynamic_cast<AnimationPlayer*>(c)) players_.push_back(a);
    if (c->wantsLateUpdate()) late_.push_back(c);
}

void Engine::onObjectAttached(SceneObject& obj, Component& c) {
    // During a build the waking is left to wakeSubtree(), which runs once the tree is complete.
    if (building() || !obj.activeInHierarchy_ || obj.destroyed_) return;
    awakeComponent(c);
    // Checked again because awake() may have destroyed, disabled or hidden what it belongs to.
    if (c.alive() && c.enabled_ && obj.activeInHierarchy_) enableComponent(c);
}

void Engine::awakeComponent(Component& c) {
    if (c.awoken_ || !c.alive()) return;
    c.awoken_ = true;
    c.awake();
}

void Engine::enableComponent(Component& c) {
    if (c.enabledCalled_ || !c.alive()) return;
    c.enabledCalled_ = true;
    c.onEnable();
}

void Engine::disableComponent(Component& c) {
    if (!c.enabledCalled_ || !c.alive()) return;
    c.enabledCalled_ = false;
    // Sequences do not outlive the showing of their component.
    sequences_.stopAll(&c);
    c.onDisable();
}

// An object's components wake before its children. Each callback may hide or destroy the object,
// so its state is checked after each one and the rest of the walk is dropped.
void Engine::wakeSubtree(SceneObject& obj) {
    if (obj.destroyed_ || !obj.activeInHierarchy_) return;
    for (std::size_t i = 0; i < obj.components_.size(); ++i) {
        Component& c = *obj.components_[i];
        awakeComponent(c);
        if (obj.destroyed_ || !obj.activeInHierarchy_) return;
        if (c.enabled_) enableComponent(c);
        if (obj.destroyed_ || !obj.activeInHierarchy_) return;
    }
    for (auto& ch : liveChildren(obj))
        if (ch) wakeSubtree(*ch);
}

void Engine::disableSubtree(SceneObject& obj) {
    if (obj.destroyed_) return;
    // Children are disabled before their parent's components, the reverse of the waking order.
    for (auto& ch : liveChildren(obj))
        if (ch) disableSubtree(*ch);
    for (std::size_t i = 0; i < obj.components_.size(); ++i) disableComponent(*obj.components_[i]);
}

void Engine::setObjectActive(SceneObject& obj, bool on) {
    // A parent without a parent is a scene root and counts as active, as in createObject().
    bool parentActive = obj.parent_ && (obj.parent_->activeInHierarchy_ || !obj.parent_->parent_);
    bool was = obj.activeInHierarchy_;
    obj.refreshActive(parentActive);
    // Callbacks follow the effective state: if that did not change, nothing is woken or disabled.
    if (was == obj.activeInHierarchy_ || building()) return;
    if (on)
        wakeSubtree(obj);
    else
        disableSubtree(obj);
}

void Engine::setComponentEnabled(Component& c, bool on) {
    // On a hidden object nothing runs now; wakeSubtree() reads enabled_ when the object is shown.
    if (building() || !c.object_->activeInHierarchy_) return;
    if (on) {
        awakeComponent(c);
        enableComponent(c);
    } else {
        disableComponent(c);
    }
}

void Engine::runStarts() {
    // The count is fixed up front, so components added by a start() wait for the next call, and
    // indexing survives the list growing.
    const std::size_t n = components_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (c->started_ || !c->alive() || !c->awoken_ || !c->enabled_ || !c->object_->activeInHierarchy_) continue;
        c->started_ = true;
        c->start();
    }
}

void Engine::runPass(void (Component::*step)()) {
    const std::size_t n = components_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        // Tested right before each step, so a component that an earlier one disabled or destroyed
        // is skipped within the same pass.
        if (!c->started_ || !c->alive() || !c->enabled_ || !c->object_->activeInHierarchy_) continue;
        (c->*step)();
    }
}

// ----- pointer -----

SceneObject* Engine::hitTestIn(SceneObject& obj, Vec2 p) {
    if (obj.destroyed_ || !obj.activeInHierarchy_) return nullptr;
    SceneObject* hit = nullptr;
    bool catches = false;
    for (auto& c : obj.components_) {
        if (!c->alive()) continue;
        if (auto* img = dynamic_cast<Image*>(c.get()); img && img->enabled() && img->raycastTarget) catches = true;
        if (dynamic_cast<Button*>(c.get()) || c->wantsPointer()) catches = true;
    }
    const bool masks = masksChildren(obj);
    if (catches || masks) {
        Vec2 l = obj.worldToLocal(p);
        // The rectangle's lower corner relative to the pivot: size 100 by 40 with pivot 0.5, 0.5
        // gives -50 and -20, so local x from -50 to 50 is inside.
        float x0 = -obj.pivot.x * obj.size.x, y0 = -obj.pivot.y * obj.size.y;
        bool in = l.x >= x0 && l.x <= x0 + obj.size.x && l.y >= y0 && l.y <= y0 + obj.size.y;
        if (!in && masks) return nullptr;  // children are cut to the mask: nothing of them is here
        if (in && catches) hit = &obj;
    }
    // Without a mask, children are tried even when the point misses this object, since they may
    // reach beyond its rectangle.
    for (auto& ch : obj.children_)
        if (auto* h = hitTestIn(*ch, p)) hit = h;  // later children draw on top
    return hit;
}

bool Engine::typingInField() const {
    auto* field = findObjectOfType<InputField>();
    return field && field->focused && field->isActiveAndEnabled();
}

SceneObject* Engine::hitTest(Vec2 canvasPoint) {
    SceneObject* hit = nullptr;
    // The loaded scenes in order, without building a list: a press allocates nothing.
    Scene* const scenes[] = {active_.get(), kept_.get()};
    // The kept scene comes second, so its objects win over the active scene's at the same point.
    for (Scene* s : scenes)
        if (s)
            for (auto& ch : s->root().children_)
                if (auto* h = hitTestIn(*ch, canvasPoint)) hit = h;
    return hit;
}

namespace {
Button* buttonUp(SceneObject* o) {
    for (; o; o = o->parent())
        if (auto* b = o->getComponent<Button>(); b && b->isActiveAndEnabled()) return b;
    return nullptr;
}
}  // namespace

void Engine::clickObject(SceneObject* obj) {
    if (!obj || obj->destroyed_) return;
    Ref<SceneObject> life(obj);
    // A component that has not started yet gets its start() before the click reaches it.
    runStarts();
    if (!life) return;
    // A pointer handler may destroy the object; the weak handle then ends the loop before obj is
    // touched again.
    for (std::size_t i = 0; i < obj->components_.size() && life; ++i) {
        Component& c = *obj->components_[i];
        if (c.alive() && c.wantsPointer()) c.onPointerDown();
    }
    if (!life) return;
    if (auto* b = obj->getComponent<Button>()) b->click();
}

void Engine::passPointerToOverlays() {
    if (input_.screenPressed() && overlays_.handlePress(input_.pointerPosition())) {
        input_.withholdPointer();
        // Forgetting the pressed object keeps a later release from clicking a button under the
        // overlay.
        pressedObject_ = nullptr;
        pressedLife_.reset();
    } else if (overlays_.blocking()) {
        input_.withholdPointer();
    }
}

void Engine::dispatchPointer() {
    if (input_.pointerPressed()) {
        SceneObject* hit = hitTest(input_.pointerPosition());
        pressedObject_ = hit;
        pressedLife_ = hit ? hit->lifeToken() : std::weak_ptr<LifeToken>();
        // The press climbs from the hit object and stops at the first ancestor with a listening
        // component; all listening components on that object get it.
        for (SceneObject* o = hit; o; o = o->parent()) {
            bool handled = false;
            for (auto& c : o->components_)
                if (c->alive() && c->isActiveAndEnabled() && c->wantsPointer()) {
                    c->onPointerDown();
                    handled = true;
                }
            if (handled) break;
        }
    }
    if (input_.pointerReleased()) {
        SceneObject* hit = hitTest(input_.pointerPosition());
        SceneObject* pressed = pressedLife_.expired() ? nullptr : pressedObject_;
        Button* b = buttonUp(hit);
        // Press and release must lead to the same button, not the same object: pressing its label
        // and releasing on its background still clicks, while sliding off to another button does
        // not.
        if (b && pressed && buttonUp(pressed) == b) b->click();
        pressedObject_ = nullptr;
    }
    editFocusedFields();
}

void Engine::editFocusedFields() {
    const std::string& typed = input_.typedText();
    const int backspaces = input_.keyPresses(Key::Backspace);
    const bool submit = input_.keyPresses(Key::Return) > 0;
    if (typed.empty() && backspaces == 0 && !submit) return;
    InputField* confirmed = nullptr;
    for (Component* c : components_) {
        auto* field = dynamic_cast<InputField*>(c);
        if (!field || !field->alive() || !field->focused || !field->isActiveAndEnabled()) continue;
        // Each focused field receives the typing, but only the first one found is confirmed.
        field->edit(backspaces, typed);
        if (submit && !confirmed) confirmed = field;
    }
    // Confirming may hide panels and start work: done once the walk over the components is over.
    if (confirmed) confirmed->submit();
}

// ----- the frame -----

void Engine::runFrame(std::int64_t dtNs) {
    inFrame_ = true;
    sequences_.setInFrame(true);
    clock_.advance(dtNs);
    input_.beginFrame();
    passPointerToOverlays();

    fixedAccumulatorNs_ += clock_.deltaNs();
    // Runs as many whole fixed steps as the time covers and carries the rest over: were a step 20
    // ms, a 50 ms frame would run two and leave 10 ms.
    while (fixedAccumulatorNs_ >= Clock::kFixedStepNs) {
        fixedAccumulatorNs_ -= Clock::kFixedStepNs;
        runPass(&Component::fixedUpdate);
    }
    // Must come before the pointer and update passes, so that components woken since the last
    // frame are started when those reach them.
    runStarts();
    dispatchPointer();
    runPass(&Component::update);

    http_->poll();
    work_->poll();
    sequences_.resumeDue();
    scheduler_.run(clock_.timeNs());

    tweens_.advance(clock_.deltaTime(), clock_.unscaledDeltaTime());
    for (std::size_t i = 0; i < players_.size(); ++i)
        if (players_[i]->isActiveAndEnabled()) players_[i]->advance(clock_.deltaTime());
    // The count is taken once, so late components added during this loop wait for the next frame.
    for (std::size_t i = 0, n = late_.size(); i < n; ++i)
        if (Component* c = late_[i]; c->started_ && c->alive() && c->enabled_ && c->object_->activeInHierarchy())
            c->lateUpdate();

    gui_.beginPass(input_, device_.screenSize);
    runPass(&Component::onGui);

    if (drawHook_) drawHook_();
    sequences_.resumeEndOfFrame();

    // The change comes after drawing and the end-of-frame sequences, so the old scene finishes its
    // frame. The request is cleared first: a loadScene() made while building is then kept for the
    // end of the next frame.
    if (pendingScene_ >= 0) {
        int idx = pendingScene_;
        pendingScene_ = -1;
        buildScene(idx);
    }
    releaseDestroyed();
    clock_.endFrame();
    sequences_.setInFrame(false);
    inFrame_ = false;
}

void Engine::releaseDestroyed() {
    if (componentsDirty_) {
        // The lists are trimmed before the graveyard is emptied, because alive() is asked of
        // components whose memory must still be there.
        std::erase_if(components_, [](Component* c) { return !c->alive(); });
        std::erase_if(players_, [](AnimationPlayer* a) { return !a->alive(); });
        std::erase_if(late_, [](Component* c) { return !c->alive(); });
        componentsDirty_ = false;
    }
    graveyard_.clear();
}

// ----- quitting -----

void Engine::quit(int exitCode) {
    // Only records the request; the current frame still runs to its end.
    quitRequested_ = true;
    exitCode_ = exitCode;
}

void Engine::runQuitSteps() {
    if (quitStepsRun_) return;
    // Set before the callbacks, so a repeated call, even from one of them, does nothing.
    quitStepsRun_ = true;
    const std::size_t n = components_.size();
    for (std::size_t i = 0; i < n; ++i)
        if (components_[i]->alive()) components_[i]->onApplicationQuit();
    // Saved last, so that what the quit callbacks put in the store is written too.
    store_->save();
}

}  // namespace engine
