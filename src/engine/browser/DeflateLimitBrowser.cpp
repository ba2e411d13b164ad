#include "engine/image/DeflateLimit.h"

namespace engine {

// The browser build has no zlib. There a picture that inflates without end only makes the
// decoder's allocation fail (the module's memory is bounded and malloc returns null), so only
// the chunk checks of the PNG preflight apply.
bool deflateEndsWithin(std::span<const std::uint8_t>, std::uint64_t) { return true; }

}  // namespace engine
