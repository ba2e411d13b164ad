/*
 * Keeps delayed actions in an unsorted list: after() adds to it and ensures there is a pump
 * object, whose component calls runDue() on each update.
 */
#include "engine/platform/PlatformTimers.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"

namespace engine {

namespace {

// Calls back into the timers every frame.
class TimerPump : public Component {
public:
    explicit TimerPump(PlatformTimers& timers) : timers_(timers) {}
    std::string typeName() const override { return "PlatformTimers"; }

protected:
    void update() override { timers_.runDue(); }

private:
    // A plain reference, so the pump must not outlive the timers; their destructor destroys its
    // object.
    PlatformTimers& timers_;
};

}  // namespace

PlatformTimers::~PlatformTimers() {
    if (SceneObject* obj = pump_.get()) engine_.destroyImmediate(obj);
}

void PlatformTimers::after(double seconds, std::function<void()> fn) {
    // Negative delays count as zero; 1.5 seconds becomes 1500000000 ns.
    auto delayNs = static_cast<std::int64_t>(std::llround(std::max(0.0, seconds) * 1e9));
    due_.push_back({engine_.clock().unscaledNs() + delayNs, nextOrder_++, std::move(fn)});
    ensurePump();
}

void PlatformTimers::runDue() {
    const std::int64_t now = engine_.clock().unscaledNs();
    for (;;) {
        // Searched afresh each round because an action may change the list; actions due at the
        // same nanosecond run in the order added.
        auto it = std::min_element(due_.begin(), due_.end(), [](const Due& a, const Due& b) {
            return a.atNs != b.atNs ? a.atNs < b.atNs : a.order < b.order;
        });
        if (it == due_.end() || it->atNs > now) return;
        auto fn = std::move(it->fn);  // the action may add actions
        // Erased before the call, as an action that adds another could invalidate the iterator.
        due_.erase(it);
        fn();
    }
}

void PlatformTimers::ensurePump() {
    if (pump_) return;
    SceneObject* obj = engine_.createObject("_PlatformTimers");
    obj->addComponent<TimerPump>(*this);
    engine_.dontDestroyOnLoad(obj);
    pump_ = obj;
}

}  // namespace engine
