#include "engine/base/Random.h"

#include <algorithm>
#include <limits>

namespace engine {

namespace {

std::uint64_t splitmix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

Random::Random(std::uint64_t seed) { this->seed(seed); }

void Random::seed(std::uint64_t seed) {
    for (auto& word : state_) word = splitmix64(seed);
}

std::uint64_t Random::next() {
    auto& s = state_;
    std::uint64_t result = rotl(s[1] * 5, 7) * 9;
    std::uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = rotl(s[3], 45);
    return result;
}

// 24 bits fill a float's mantissa exactly; dividing by 2^24 - 1 makes 1.0 reachable.
float Random::value() {
    constexpr float kMax = static_cast<float>((1u << 24) - 1);
    return static_cast<float>(next() >> 40) / kMax;
}

// Rounding in a + (b - a) * t can step just past an end, hence the clamp.
float Random::range(float a, float b) {
    float v = a + (b - a) * value();
    return std::clamp(v, std::min(a, b), std::max(a, b));
}

// Rejection sampling keeps every value of the span equally likely.
int Random::range(int a, int b) {
    if (b <= a) return a;
    auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a);
    std::uint64_t limit =
        std::numeric_limits<std::uint64_t>::max() - std::numeric_limits<std::uint64_t>::max() % span;
    std::uint64_t r = next();
    while (r >= limit) r = next();
    return static_cast<int>(a + static_cast<std::int64_t>(r % span));
}

}  // namespace engine
