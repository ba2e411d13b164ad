#include "scoreserver/AddRateLimiter.h"

#include <algorithm>
#include <cmath>

namespace scoreserver {

namespace {

// Past this many clients, those whose bucket is full again are forgotten: they would
// start full anyway.
constexpr std::size_t kMaxTrackedClients = 100'000;

}  // namespace

AddRateLimiter::AddRateLimiter(double perSecond, int burst)
    : perSecond_(std::max(0.0, perSecond)), burst_(std::max(1, burst)) {}

double AddRateLimiter::refill(Bucket& bucket, Clock::time_point now) const {
    std::chrono::duration<double> elapsed = now - bucket.filledAt;
    bucket.tokens = std::min(burst_, bucket.tokens + std::max(0.0, elapsed.count()) * perSecond_);
    bucket.filledAt = now;
    return bucket.tokens;
}

void AddRateLimiter::forgetFullBuckets(Clock::time_point now) {
    for (auto it = buckets_.begin(); it != buckets_.end();)
        it = refill(it->second, now) >= burst_ ? buckets_.erase(it) : std::next(it);
    // Every tracked client is busy: start over rather than grow without bound.
    if (buckets_.size() >= kMaxTrackedClients) buckets_.clear();
}

int AddRateLimiter::take(const std::string& client, Clock::time_point now) {
    if (perSecond_ <= 0) return 0;
    std::lock_guard lock(mutex_);
    auto found = buckets_.find(client);
    if (found == buckets_.end()) {
        if (buckets_.size() >= kMaxTrackedClients) forgetFullBuckets(now);
        found = buckets_.emplace(client, Bucket{burst_, now}).first;
    }
    Bucket& bucket = found->second;
    if (refill(bucket, now) >= 1.0) {
        bucket.tokens -= 1.0;
        return 0;
    }
    return std::max(1, static_cast<int>(std::ceil((1.0 - bucket.tokens) / perSecond_)));
}

}  // namespace scoreserver
