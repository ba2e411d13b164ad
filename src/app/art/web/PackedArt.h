#pragma once

#include <optional>
#include <string>

#include "engine/PicturePack.h"

namespace art {

// Hands registerArt a picture pack read ahead of the start (the page reads it an
// entry at a time over several tasks), or the cause it could not be read; it then
// registers that instead of reading the pack file itself.
void useReadAheadPack(std::optional<engine::PicturePack> pack, std::string error);

}  // namespace art
