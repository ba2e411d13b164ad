#pragma once

#include <optional>
#include <string>

#include "engine/image/PicturePack.h"

namespace art {

// Hands registerArt the pack file of that name (kPicturePackFile or
// kDemoPicturePackFile) read ahead of the start (the page reads it an entry at a
// time over several tasks), or the cause it could not be read; it then registers
// that instead of reading the pack file itself.
void useReadAheadPack(const std::string& file, std::optional<engine::PicturePack> pack, std::string error);
// How many of the game's sounds are still to synthesise ahead of the start.
int soundsToSynthesiseAhead();
// Synthesises the next of them, for registerArt to take instead of making it then.
void synthesiseNextSoundAhead();

}  // namespace art
