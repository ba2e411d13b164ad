/*
 * Records in a coroutine's promise what it waits for and leaves it suspended. SequenceRunner later
 * reads that record to decide when to resume it. The promise's runner pointer must be set before
 * the first resume, since the time, frame and child waits go through it.
 */
#include "engine/time/Sequence.h"

#include <cmath>

#include "engine/net/HttpRequest.h"
#include "engine/time/BackgroundWork.h"
#include "engine/time/Clock.h"
#include "engine/time/SequenceRunner.h"

namespace engine {

Sequence& Sequence::operator=(Sequence&& o) noexcept {
    // A self-move must not destroy the frame it is about to keep.
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = {};
    }
    return *this;
}

Sequence::~Sequence() {
    if (handle_) handle_.destroy();
}

void Sequence::await_suspend(Handle parent) {
    auto& p = parent.promise();
    p.wait = WaitKind::Child;
    // startChild runs the child's first step before returning, so the child may already have
    // finished when its id is stored here.
    p.child = p.runner->startChild(p.runner->currentOwner(), release());
}

namespace {
// Zero, negative and NaN seconds give 0, so the wait is due at the next check; 0.25 gives
// 250,000,000 ns.
std::int64_t toNs(double seconds) { return seconds > 0 ? std::llround(seconds * 1e9) : 0; }
}  // namespace

void WaitSeconds::await_suspend(Sequence::Handle h) const {
    auto& p = h.promise();
    p.wait = WaitKind::Seconds;
    p.wakeNs = p.runner->clock().timeNs() + toNs(seconds);
}

void WaitSecondsUnscaled::await_suspend(Sequence::Handle h) const {
    auto& p = h.promise();
    p.wait = WaitKind::UnscaledSeconds;
    p.wakeNs = p.runner->clock().unscaledNs() + toNs(seconds);
}

void NextFrame::await_suspend(Sequence::Handle h) const {
    auto& p = h.promise();
    p.wait = WaitKind::NextFrame;
    p.suspendFrame = p.runner->currentFrameMark();
}

void EndOfFrame::await_suspend(Sequence::Handle h) const { h.promise().wait = WaitKind::EndOfFrame; }

bool WaitRequest::await_ready() const noexcept { return !request || request->isDone(); }

void WaitRequest::await_suspend(Sequence::Handle h) const {
    auto& p = h.promise();
    p.wait = WaitKind::Request;
    p.request = request;
}

bool WaitTask::await_ready() const noexcept { return !task || task->isDone(); }

void WaitTask::await_suspend(Sequence::Handle h) const {
    auto& p = h.promise();
    p.wait = WaitKind::Task;
    p.task = task;
}

}  // namespace engine
