#pragma once

#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

namespace scoreserver {

// A token bucket per client for score adds: each client may add burst scores at once and
// then perSecond a second. Thread-safe; the number of clients tracked is bounded.
class AddRateLimiter {
public:
    using Clock = std::chrono::steady_clock;

    // perSecond 0 lets every add through.
    AddRateLimiter(double perSecond, int burst);

    // 0 when client may add now (a token is taken), else the whole seconds until it may.
    int take(const std::string& client, Clock::time_point now);

private:
    struct Bucket {
        double tokens = 0;
        Clock::time_point filledAt{};
    };
    double refill(Bucket& bucket, Clock::time_point now) const;
    void forgetFullBuckets(Clock::time_point now);

    double perSecond_;
    double burst_;
    std::mutex mutex_;
    std::unordered_map<std::string, Bucket> buckets_;
};

}  // namespace scoreserver
