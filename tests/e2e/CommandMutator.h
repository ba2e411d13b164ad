#pragma once

#include <cstdint>
#include <random>
#include <string>

namespace e2e {

// Makes hostile driver input from a seed: valid commands bent out of shape (bytes
// replaced, NULs and broken UTF-8 inserted, numbers far out of range, odd object
// names, lines of a megabyte) and plain random bytes. Never a line feed inside a line,
// never a command that ends the game or writes a file, never one that runs more than
// a few thousand frames, so that every line stands for exactly one quick reply.
class CommandMutator {
public:
    explicit CommandMutator(std::uint64_t seed) : rng_(seed) {}

    // The next line to send, without its line feed.
    std::string next();

private:
    std::string base();
    std::string mutate(std::string line);
    std::string hugeNumber();
    std::string oddName();
    std::string randomBytes(std::size_t n);
    bool acceptable(const std::string& line) const;
    std::size_t below(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng_); }

    std::mt19937_64 rng_;
};

}  // namespace e2e
