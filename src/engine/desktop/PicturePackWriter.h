#pragma once

#include <cstdint>
#include <vector>

#include "engine/image/PicturePack.h"

namespace engine {

// The pack as bytes (engine/PicturePack.h), deflated at zlib's best level; empty
// when a picture is not valid or an entry does not fit the format. Desktop only:
// the pack is made at build time.
std::vector<std::uint8_t> writePicturePack(const PicturePack& pack);

}  // namespace engine
