/*
 * Keeps started coroutines in a list and resumes each one when the wait noted in its promise is
 * over. A new entry takes its first step inside add; later steps come from the two resume passes.
 * Stopping or finishing only sets done, and sweep frees the coroutine frames once no step is on
 * the stack. A child is an ordinary entry that its parent watches by id.
 */
#include "engine/time/SequenceRunner.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/net/HttpRequest.h"
#include "engine/scene/Component.h"
#include "engine/time/BackgroundWork.h"
#include "engine/time/Clock.h"

namespace engine {

SequenceRunner::~SequenceRunner() {
    for (auto& e : entries_)
        if (e->handle) e->handle.destroy();
}

std::uint64_t SequenceRunner::add(const Component* owner, Sequence::Handle h) {
    auto e = std::make_unique<Entry>();
    e->id = nextId_++;
    e->owner = owner;
    if (owner) e->life = owner->lifeToken();
    e->handle = h;
    h.promise().runner = this;
    // The step below can start more sequences and reallocate entries_; the Entry itself is on the
    // heap, so raw stays valid.
    Entry* raw = e.get();
    entries_.push_back(std::move(e));
    step(*raw);  // the first step runs at once
    return raw->id;
}

SequenceId SequenceRunner::start(Component* owner, Sequence seq) {
    if (!seq.valid()) return {};
    return SequenceId{add(owner, seq.release())};
}

std::uint64_t SequenceRunner::startChild(const Component* owner, Sequence::Handle h) { return add(owner, h); }

void SequenceRunner::step(Entry& e) {
    if (e.done) return;
    if (e.owner && e.life.expired()) {
        e.done = true;
        return;
    }
    auto& p = e.handle.promise();
    p.wait = WaitKind::None;
    p.request.reset();
    p.task.reset();
    // Steps nest when a sequence starts or awaits another, so the outer owner is put back
    // afterwards.
    const Component* saved = currentOwner_;
    currentOwner_ = e.owner;
    ++depth_;
    e.handle.resume();
    --depth_;
    currentOwner_ = saved;
    if (e.handle.done()) {
        e.done = true;
        // The error ends here: a parent awaiting this sequence resumes as after a normal end.
        if (p.error) {
            try {
                std::rethrow_exception(p.error);
            } catch (const std::exception& ex) {
                Log::error(std::string("Timed sequence failed: ") + ex.what());
            } catch (...) {
                Log::error("Timed sequence failed with an unknown error");
            }
        }
    }
}

// A swept child is no longer in the list, so an unknown id counts as done; otherwise its parent
// would wait forever.
bool SequenceRunner::childDone(std::uint64_t id) const {
    for (auto& e : entries_)
        if (e->id == id) return e->done;
    return true;
}

bool SequenceRunner::isDue(const Entry& e) const {
    const auto& p = e.handle.promise();
    switch (p.wait) {
        case WaitKind::None: return true;
        case WaitKind::Seconds: return clock_.timeNs() >= p.wakeNs;
        case WaitKind::UnscaledSeconds: return clock_.unscaledNs() >= p.wakeNs;
        case WaitKind::NextFrame: return clock_.frameCount() > p.suspendFrame;
        case WaitKind::EndOfFrame: return false;
        case WaitKind::Request: return !p.request || p.request->isDone();
        case WaitKind::Task: return !p.task || p.task->isDone();
        case WaitKind::Child: return childDone(p.child);
    }
    return false;
}

void SequenceRunner::resumeDue() {
    // Sequences started during this pass have had their first step already.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& e = *entries_[i];
        if (e.done) continue;
        if (e.owner && e.life.expired()) {
            e.done = true;
            continue;
        }
        if (isDue(e)) step(e);
    }
    sweep();
}

void SequenceRunner::resumeEndOfFrame() {
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& e = *entries_[i];
        // The loop visits an entry once, so a sequence that waits for the end of the frame again
        // stays suspended until the next call.
        if (!e.done && e.handle.promise().wait == WaitKind::EndOfFrame) step(e);
    }
    sweep();
}

// At frame count 10, a wait begun inside the frame gets mark 10 and is due from 11; one begun
// between frames gets 9 and is due at the next pass, even if the count is still 10.
std::int64_t SequenceRunner::currentFrameMark() const {
    return inFrame_ ? clock_.frameCount() : clock_.frameCount() - 1;
}

void SequenceRunner::stop(SequenceId id) {
    for (auto& e : entries_)
        if (e->id == id.value) e->done = true;
}

void SequenceRunner::stopAll(const Component* owner) {
    for (auto& e : entries_)
        if (e->owner == owner) e->done = true;
}

bool SequenceRunner::running(SequenceId id) const {
    for (auto& e : entries_)
        if (e->id == id.value) return !e->done;
    return false;
}

void SequenceRunner::sweep() {
    // A running coroutine may have stopped itself, and destroying a coroutine that is not
    // suspended is undefined behaviour.
    if (depth_ > 0) return;
    for (auto& e : entries_)
        if (e->done && e->handle) {
            e->handle.destroy();
            e->handle = {};
        }
    std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return e->done; });
}

}  // namespace engine
