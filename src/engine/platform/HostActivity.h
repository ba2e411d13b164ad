#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

// A text argument of a host call; nullopt is passed as a null text.
using HostArg = std::optional<std::string>;
using HostArgs = std::vector<HostArg>;

// Thrown by a host activity asked for a method it does not have (no method of
// that name, or none taking that many arguments or giving that result).
class HostMethodMissing : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The host activity the app runs in, reached by method name with text
// arguments. Calls block until the method returns; anything may throw.
class HostActivity {
public:
    virtual ~HostActivity() = default;
    // Runs a method without result.
    virtual void call(const std::string& method, const HostArgs& args) = 0;
    // Runs a method with a truth-value result.
    virtual bool callBool(const std::string& method, const HostArgs& args) = 0;
};

// The engine's player class on the host side; its static field
// "currentActivity" holds the running host activity.
inline constexpr const char* kHostPlayerClass = "org.tepora.engine.HostPlayer";

}  // namespace engine
