#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/Ref.h"

namespace engine {

class CloneMap;
class Engine;
class SceneObject;
class Sequence;
struct SequenceId;

// Base of every behaviour attached to a scene object.
//
// Lifecycle, in the order the engine calls it:
//   awake      once, when the component is added to an object that is active
//              in the hierarchy, or when its object first becomes active; for a
//              scene being loaded, after the whole scene is built (tree order).
//   onEnable   after awake, and each time the component or its object is shown.
//   start      once, at the beginning of the first frame in which the
//              component is enabled and active, before its first update.
//   fixedUpdate every fixed step (0.02 s of game time), while enabled and active.
//   update     every frame, while enabled and active.
//   lateUpdate every frame after sequences, calls, tweens and animation players, before the
//              interface pass and drawing (layouts place what this frame added), while enabled and active.
//   onGui      in the immediate-mode interface pass of every frame, while enabled and active.
//   onPointerDown when the primary pointer goes down on its object's rectangle.
//   onDisable  when hidden or disabled (children before parents).
//   onDestroy  when its object is destroyed (children before parents).
//   onApplicationQuit when the app quits.
// Parents come before children on awake, enable and start.
class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    // The object this component is attached to.
    SceneObject& object() const { return *object_; }
    // The engine running this component's scene.
    Engine& engine() const;

    // The component's own switch: a disabled component gets no update,
    // fixedUpdate or onGui calls.
    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    // Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;

    // Delayed call by name, in game time; dies with the component.
    void invoke(std::string name, double delaySeconds, std::function<void()> fn);
    // Repeated call by name: first after firstDelay, then every interval seconds of game time.
    void invokeRepeating(std::string name, double firstDelay, double interval, std::function<void()> fn);
    // Cancels the delayed and repeated calls of this component with that name.
    void cancelInvoke(std::string_view name);
    // Cancels every delayed and repeated call of this component.
    void cancelAllInvokes();
    // True while a delayed or repeated call of that name is pending.
    bool isInvoking(std::string_view name) const;

    // Starts a timed sequence owned by this component; its first step runs at once.
    SequenceId startSequence(Sequence seq);
    // Stops one sequence of this component.
    void stopSequence(SequenceId id);
    // Stops every sequence of this component.
    void stopAllSequences();

    // Weak handle support.
    std::weak_ptr<LifeToken> lifeToken() const { return token_; }
    bool alive() const { return token_ != nullptr; }

    // Short type name used in logs and the driver ("GameManager", "Image").
    virtual std::string typeName() const { return "Component"; }

    // For instantiate(): a new component with this one's settings (not yet attached),
    // or nullptr when this kind is not copied with its object.
    virtual std::unique_ptr<Component> clone() const { return nullptr; }
    // For instantiate(), once the whole copy exists and before it wakes: points
    // references into the original subtree at their counterparts in the copy.
    virtual void remapReferences(const CloneMap&) {}

protected:
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void fixedUpdate() {}
    virtual void onGui() {}
    virtual void onPointerDown() {}
    virtual void onDestroy() {}
    virtual void onApplicationQuit() {}
    // True when this component has its own pointer-press step (hit tests use it).
    virtual bool wantsPointer() const { return false; }
    // True when this component has a late step; asked once, when it is attached.
    virtual bool wantsLateUpdate() const { return false; }

private:
    friend class SceneObject;
    friend class Engine;
    friend class Lifecycle;

    SceneObject* object_ = nullptr;
    std::shared_ptr<LifeToken> token_ = std::make_shared<LifeToken>();
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // onEnable delivered and not yet matched by onDisable
};

}  // namespace engine
