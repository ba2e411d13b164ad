#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <string_view>

#include "scoreserver/LogThrottle.h"
#include "scoreserver/ServiceConfig.h"

namespace scoreserver {

// The service's log: one line per answered request ("ADDRESS METHOD TARGET STATUS (reason)")
// with the target masked, and refused requests and faults held to a number of lines a
// second. Thread-safe.
class RequestLog {
public:
    using Masker = std::function<std::string(std::string_view target)>;

    // Lines go to sink (none: dropped); targets are shown as mask makes them.
    RequestLog(ServiceLog sink, int refusedLinesPerSecond, Masker mask);

    // The line of a request that got status; reason is shown for a refusal.
    void request(std::string_view address, std::string_view method, std::string_view target, int status,
                 std::string_view reason);
    // A fault that is no request's (an accept that failed); held back like refusals.
    void fault(std::string_view line);
    // Writes the summary of refusals held back in a second that is over; called now and then.
    void flush();

private:
    void write(LogKind kind, const std::string& line);

    ServiceLog sink_;
    Masker mask_;
    std::mutex mutex_;
    LogThrottle throttle_;
};

}  // namespace scoreserver
