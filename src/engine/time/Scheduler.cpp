/*
 * Holds delayed and repeated calls and runs those that are due, earliest first. Cancelling only
 * marks an entry; run() erases marked entries, and those whose owner's life token has expired,
 * once its loop is over. That keeps positions in calls_ valid while a callback adds or cancels
 * calls.
 */
#include "engine/time/Scheduler.h"

#include <algorithm>

#include "engine/scene/Component.h"

namespace engine {

void Scheduler::invoke(Component* owner, std::string name, std::int64_t nowNs, std::int64_t delayNs,
                       std::function<void()> fn) {
    calls_.push_back({owner, owner->lifeToken(), std::move(name), nowNs + std::max<std::int64_t>(0, delayNs), 0,
                      std::move(fn)});
}

void Scheduler::invokeRepeating(Component* owner, std::string name, std::int64_t nowNs, std::int64_t firstNs,
                                std::int64_t intervalNs, std::function<void()> fn) {
    // The interval is at least 1 because 0 marks a call that runs once, and run() divides by it.
    calls_.push_back({owner, owner->lifeToken(), std::move(name), nowNs + std::max<std::int64_t>(0, firstNs),
                      std::max<std::int64_t>(1, intervalNs), std::move(fn)});
}

void Scheduler::cancel(const Component* owner, std::string_view name) {
    for (auto& c : calls_)
        if (c.owner == owner && c.name == name) c.cancelled = true;
}

void Scheduler::cancelAll(const Component* owner) {
    for (auto& c : calls_)
        if (c.owner == owner) c.cancelled = true;
}

bool Scheduler::isInvoking(const Component* owner, std::string_view name) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) {
        return !c.cancelled && !c.life.expired() && c.owner == owner && c.name == name;
    });
}

void Scheduler::run(std::int64_t nowNs) {
    // A callback that calls run() again returns here at once; the outer loop goes on with the
    // calls.
    if (running_) return;
    running_ = true;
    // A stall must not make a repeated call run a whole backlog in one frame.
    const std::int64_t oldest = nowNs - kMaxCatchUpNs;
    // Skips whole intervals, so the call keeps its rhythm: due at 12 with interval 10 and oldest
    // 35, it moves by 23 / 10 * 10 = 20 to 32.
    for (auto& c : calls_)
        if (c.intervalNs > 0 && c.dueNs < oldest) c.dueNs += (oldest - c.dueNs) / c.intervalNs * c.intervalNs;
    for (;;) {
        // Earliest due call; calls added meanwhile take part too.
        std::size_t best = calls_.size();
        for (std::size_t i = 0; i < calls_.size(); ++i) {
            const Call& c = calls_[i];
            if (c.cancelled || c.life.expired() || c.dueNs > nowNs) continue;
            // The strict comparison lets the call added first win when two are due at the same
            // time.
            if (best == calls_.size() || c.dueNs < calls_[best].dueNs) best = i;
        }
        if (best == calls_.size()) break;
        Call& c = calls_[best];
        auto fn = c.fn;  // the call may add calls and move the vector
        // The entry is settled before fn() runs: c may dangle afterwards, and a repeated call that
        // cancels itself stays cancelled.
        if (c.intervalNs > 0)
            c.dueNs += c.intervalNs;
        else
            c.cancelled = true;
        fn();
    }
    std::erase_if(calls_, [](const Call& c) { return c.cancelled || c.life.expired(); });
    running_ = false;
}

}  // namespace engine
