#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace scoreserver {

// Lets at most a given number of lines through per second, counting the ones it holds back,
// so that a flood of bad requests cannot fill the disk with log lines. Not thread-safe.
class LogThrottle {
public:
    using Clock = std::chrono::steady_clock;

    // linesPerSecond 0 lets every line through.
    explicit LogThrottle(int linesPerSecond) : limit_(linesPerSecond) {}

    // Whether a line may be written at now. summary is set when lines were held back in a
    // second that is over: that line is written first.
    bool admit(Clock::time_point now, std::string& summary);
    // The summary of a second that is over with lines held back; "" when there is none.
    std::string flush(Clock::time_point now);

private:
    std::string summaryIfOver(Clock::time_point now);

    int limit_;
    Clock::time_point windowStart_{};
    int written_ = 0;
    std::uint64_t heldBack_ = 0;
};

}  // namespace scoreserver
