/*
 * Counts lines in windows of a second or longer: admit closes a window that is over, then spends
 * the new one's allowance, while flush reports held-back lines when no further line comes.
 */
#include "scoreserver/LogThrottle.h"

namespace scoreserver {

namespace {

constexpr auto kWindow = std::chrono::seconds(1);

}  // namespace

std::string LogThrottle::summaryIfOver(Clock::time_point now) {
    if (now - windowStart_ < kWindow) return "";
    std::string summary;
    if (heldBack_ > 0) {
        summary = std::to_string(heldBack_) + " more refused-request line(s) left out (at most " +
                  std::to_string(limit_) + " a second are logged)";
    }
    // The next window starts at this call, so quiet time earns no extra lines.
    windowStart_ = now;
    written_ = 0;
    heldBack_ = 0;
    return summary;
}

bool LogThrottle::admit(Clock::time_point now, std::string& summary) {
    if (limit_ <= 0) return true;
    summary = summaryIfOver(now);
    if (written_ < limit_) {
        ++written_;
        return true;
    }
    ++heldBack_;
    return false;
}

std::string LogThrottle::flush(Clock::time_point now) {
    if (limit_ <= 0 || heldBack_ == 0) return "";
    return summaryIfOver(now);
}

}  // namespace scoreserver
