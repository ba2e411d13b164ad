/*
 * Forwards a component's requests to the engine that runs its object: the on/off switch, named
 * delayed calls and sequences. Nothing is kept here except the enabled flag; calls and sequences
 * are filed under the component's own pointer, which is how they are later found and cancelled.
 * Except in setEnabled, the component must already be attached, since engine() goes through
 * object_.
 */
#include "engine/scene/Component.h"

#include <cmath>

#include "engine/Engine.h"

namespace engine {

namespace {
// Rounds to the nearest nanosecond, so 0.02 becomes 20000000; zero, negative and NaN delays give
// 0.
std::int64_t toNs(double s) { return s > 0 ? std::llround(s * 1e9) : 0; }
}  // namespace

Component::~Component() = default;

Engine& Component::engine() const { return object_->engine(); }

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // A copy made by instantiate is switched before it is attached, when object_ is still null;
    // then only the flag changes.
    if (object_ && alive()) engine().setComponentEnabled(*this, on);
}

bool Component::isActiveAndEnabled() const { return enabled_ && alive() && object_->activeInHierarchy(); }

void Component::invoke(std::string name, double delaySeconds, std::function<void()> fn) {
    auto& e = engine();
    e.scheduler().invoke(this, std::move(name), e.clock().timeNs(), toNs(delaySeconds), std::move(fn));
}

void Component::invokeRepeating(std::string name, double firstDelay, double interval, std::function<void()> fn) {
    auto& e = engine();
    e.scheduler().invokeRepeating(this, std::move(name), e.clock().timeNs(), toNs(firstDelay), toNs(interval),
                                  std::move(fn));
}

void Component::cancelInvoke(std::string_view name) { engine().scheduler().cancel(this, name); }
void Component::cancelAllInvokes() { engine().scheduler().cancelAll(this); }
bool Component::isInvoking(std::string_view name) const { return engine().scheduler().isInvoking(this, name); }

SequenceId Component::startSequence(Sequence seq) { return engine().sequences().start(this, std::move(seq)); }
void Component::stopSequence(SequenceId id) { engine().sequences().stop(id); }
void Component::stopAllSequences() { engine().sequences().stopAll(this); }

}  // namespace engine
