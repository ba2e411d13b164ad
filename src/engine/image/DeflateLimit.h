#pragma once

#include <cstdint>
#include <span>

namespace engine {

// True when the raw deflate stream comes to its end within limit bytes of output.
// Inflates into a small scratch buffer, so it costs no memory however far the stream goes.
bool deflateEndsWithin(std::span<const std::uint8_t> stream, std::uint64_t limit);

}  // namespace engine
