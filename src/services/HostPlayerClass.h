#pragma once

#include <string>

#include "engine/platform/HostActivity.h"

namespace engine {
class Engine;
}

// Handle on the engine's player class on the host side, through which the
// bridge reaches the host activity.
class HostPlayerClass {
public:
    // A handle on the named class of the running engine; throws when no engine runs.
    explicit HostPlayerClass(const std::string& className);

    const std::string& name() const { return name_; }
    // Reads a static object field; only "currentActivity" exists. Throws when
    // the field is unknown or the host has no activity yet.
    engine::HostActivity* getStaticObject(const std::string& field) const;

private:
    std::string name_;
    engine::Engine* engine_;
};
