#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/scene/Ref.h"

namespace engine {

class Engine;
class SceneObject;

// Delayed actions of platform services (ad loads, toasts), in unscaled time.
// They run in the per-frame pass of a hidden kept object "_PlatformTimers",
// made on first use, so they arrive on the main thread between game steps.
class PlatformTimers {
public:
    explicit PlatformTimers(Engine& engine) : engine_(engine) {}
    // Removes the pump object if the engine still has it.
    ~PlatformTimers();
    PlatformTimers(const PlatformTimers&) = delete;
    PlatformTimers& operator=(const PlatformTimers&) = delete;

    // Runs fn once, seconds of unscaled time from now (at the next frame for 0).
    void after(double seconds, std::function<void()> fn);
    // Number of actions not run yet.
    std::size_t pending() const { return due_.size(); }
    // Runs every action due by now; the pump object calls it each frame.
    void runDue();

private:
    struct Due {
        std::int64_t atNs;
        std::uint64_t order;
        std::function<void()> fn;
    };
    void ensurePump();

    Engine& engine_;
    std::vector<Due> due_;
    std::uint64_t nextOrder_ = 0;
    Ref<SceneObject> pump_;
};

}  // namespace engine
