#pragma once

#include <cstdint>
#include <vector>

#include "engine/image/PicturePack.h"

namespace engine {

// How the pack's zlib streams are made.
enum class PackDeflate {
    Best,    // at zlib's best level
    Stored,  // stored as they are, for a server that sends the pack brotli-compressed,
             // which packs these layouts a third smaller than deflate does
};

// The pack as bytes (engine/PicturePack.h); empty when a picture is not valid or an
// entry does not fit the format. Each picture in the coding deflate (at its best)
// packs smallest. Desktop only: the pack is made at build time.
std::vector<std::uint8_t> writePicturePack(const PicturePack& pack, PackDeflate deflate = PackDeflate::Best);

}  // namespace engine
