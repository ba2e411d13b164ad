#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Ref.h"

namespace engine {

class Component;

// Delayed and repeated calls by name, in game time, owned by a component.
// A repeated call catches up: when one frame spans several intervals it runs
// once per interval, so after t seconds it has run floor((t - first) / interval) + 1
// times at any frame rate. Catch-up is capped at about 1/3 s per frame.
class Scheduler {
public:
    static constexpr std::int64_t kMaxCatchUpNs = 333'000'000;

    // Schedules fn once, delayNs after nowNs.
    void invoke(Component* owner, std::string name, std::int64_t nowNs, std::int64_t delayNs,
                std::function<void()> fn);
    // Schedules fn at nowNs + firstNs, then every intervalNs (at least 1 ns).
    void invokeRepeating(Component* owner, std::string name, std::int64_t nowNs, std::int64_t firstNs,
                         std::int64_t intervalNs, std::function<void()> fn);
    void cancel(const Component* owner, std::string_view name);
    void cancelAll(const Component* owner);
    bool isInvoking(const Component* owner, std::string_view name) const;
    // Runs every call due at or before nowNs, earliest first.
    void run(std::int64_t nowNs);
    // Number of pending calls.
    std::size_t size() const { return calls_.size(); }

private:
    struct Call {
        const Component* owner;
        std::weak_ptr<LifeToken> life;
        std::string name;
        std::int64_t dueNs;
        std::int64_t intervalNs;  // 0 for a delayed call
        std::function<void()> fn;
        bool cancelled = false;
    };
    std::vector<Call> calls_;
    bool running_ = false;
};

}  // namespace engine
