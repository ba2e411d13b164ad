#pragma once

#include "render/Font.h"

namespace engine {
class Resources;
}

namespace platform::common {

// The game's font, read once from its installed file, falling back on the system's fonts
// for letters it lacks (systemFontFallback). Without the file it is invalid and texts are
// left out, with one warning in the log.
const render::Font& gameFont();

// The font the art registered in these resources (the picture pack's in the
// browser forms, the installed file's on the desktop), made once per font;
// the installed file's when the resources have none or it is not a font.
// Every form of the game draws its texts, captures included, through this one.
const render::Font& gameFont(const engine::Resources& resources);

}  // namespace platform::common
