/*
 * Builds one line per answered request and hands it to the sink, with the kind chosen from the
 * status. Access lines go straight through, while refusals and faults pass a throttle that may
 * hold a line back and give out a summary of earlier ones. The mutex guards only the throttle: the
 * sink is called outside it, so several threads can be in the sink at once.
 */
#include "scoreserver/RequestLog.h"

#include "scoreserver/PrintableText.h"

namespace scoreserver {

namespace {

constexpr std::size_t kMaxMethodBytes = 16;

LogKind kindOf(int status) {
    if (status >= 500) return LogKind::Fault;
    return status >= 400 ? LogKind::Refused : LogKind::Access;
}

}  // namespace

RequestLog::RequestLog(ServiceLog sink, int refusedLinesPerSecond, Masker mask)
    : sink_(std::move(sink)), mask_(std::move(mask)), throttle_(refusedLinesPerSecond) {}

void RequestLog::request(std::string_view address, std::string_view method, std::string_view target, int status,
                         std::string_view reason) {
    // Checked before mask_ runs, so without a sink no line is built.
    if (!sink_) return;
    std::string line;
    line.reserve(96 + target.size());
    line.append(address).append(" ").append(method.empty() ? "-" : printableText(method, kMaxMethodBytes));
    line.append(" ").append(target.empty() ? "-" : mask_(target)).append(" ").append(std::to_string(status));
    if (!reason.empty()) line.append(" (").append(printableText(reason, 200)).append(")");
    write(kindOf(status), line);
}

void RequestLog::fault(std::string_view line) {
    if (sink_) write(LogKind::Fault, std::string(line));
}

void RequestLog::write(LogKind kind, const std::string& line) {
    if (kind == LogKind::Access) {
        sink_(kind, line);
        return;
    }
    std::string summary;
    bool admitted = false;
    {
        std::lock_guard lock(mutex_);
        admitted = throttle_.admit(LogThrottle::Clock::now(), summary);
    }
    // The summary tells of lines held back earlier, so it goes out before the current line.
    if (!summary.empty()) sink_(LogKind::Refused, summary);
    if (admitted) sink_(kind, line);
}

void RequestLog::flush() {
    if (!sink_) return;
    std::string summary;
    {
        std::lock_guard lock(mutex_);
        summary = throttle_.flush(LogThrottle::Clock::now());
    }
    if (!summary.empty()) sink_(LogKind::Refused, summary);
}

}  // namespace scoreserver
