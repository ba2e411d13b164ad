#pragma once

#include "render/Font.h"

namespace platform::sdl {

// The game's font, read once from its installed file (desktop and headless
// alike). Without the file it is invalid and texts are left out, with one
// warning in the log.
const render::Font& gameFont();

}  // namespace platform::sdl
