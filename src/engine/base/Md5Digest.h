#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace engine {

// An MD5 computation fed piece by piece (RFC 1321); plain code, so that every
// build of the game, the browser's too, checks files the same way.
class Md5Digest {
public:
    Md5Digest();
    // Adds bytes to the message.
    void update(std::span<const std::uint8_t> bytes);
    // Ends the message and returns the digest as 32 lowercase hexadecimal digits;
    // the digest cannot be fed afterwards.
    std::string hex();

private:
    void block(const std::uint8_t* data);

    std::array<std::uint32_t, 4> state_;
    std::array<std::uint8_t, 64> pending_{};
    std::size_t pendingSize_ = 0;
    std::uint64_t length_ = 0;  // message bytes so far
};

}  // namespace engine
