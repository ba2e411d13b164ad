#pragma once

#include <cstdint>
#include <span>

namespace engine {

// True unless bytes are a PNG that would make the decoder take far more memory than the
// picture needs: a chunk whose length runs past the end of the file (the decoder reserves
// the length it is told, up to a gigabyte, before reading), or pixel data that is cut off
// or inflates well past the size its header announces (the decoder's buffer grows for as
// long as the stream goes on). Bytes that are not a PNG pass: the decoder judges them.
bool pngInflatesWithinItsSize(std::span<const std::uint8_t> bytes);

}  // namespace engine
