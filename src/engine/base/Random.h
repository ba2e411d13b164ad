#pragma once

#include <array>
#include <cstdint>

namespace engine {

// The game's only source of randomness: xoshiro256** seeded through splitmix64, so that one
// seed gives the same numbers on every machine and build.
class Random {
public:
    // A generator started from seed.
    explicit Random(std::uint64_t seed = 0);

    // Restarts the sequence from seed.
    void seed(std::uint64_t seed);
    // A float in [0, 1], both ends included.
    float value();
    // A float between a and b, both ends included (either order).
    float range(float a, float b);
    // An integer in [a, b); a when b <= a.
    int range(int a, int b);
    // The next raw 64 random bits.
    std::uint64_t next();

private:
    std::array<std::uint64_t, 4> state_{};
};

}  // namespace engine
