/*
 * Checks the class name, then the field name, and throws with the offending name in the message,
 * which AndroidHelper's wake-up step catches and logs.
 */
#include "services/HostPlayerClass.h"

#include <stdexcept>

#include "engine/Engine.h"

HostPlayerClass::HostPlayerClass(const std::string& className) : name_(className), engine_(engine::Engine::current()) {
    if (!engine_) throw std::runtime_error("no engine is running: cannot find class " + className);
    if (className != engine::kHostPlayerClass) throw std::runtime_error("class not found: " + className);
}

engine::HostActivity* HostPlayerClass::getStaticObject(const std::string& field) const {
    if (field != "currentActivity") throw std::runtime_error("no static field " + field + " in " + name_);
    // Asked for on each call, not in the constructor, so a handle can exist before its activity
    // does.
    auto* activity = engine_->backends().get<engine::HostActivity>();
    if (!activity) throw std::runtime_error("static field " + field + " of " + name_ + " is null");
    return activity;
}
