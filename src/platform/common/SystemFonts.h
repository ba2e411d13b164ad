#pragma once

#include <memory>
#include <string>
#include <vector>

#include "render/FontFallback.h"

namespace platform::common {

// The fonts of this system that the game's texts fall back on for letters the game's font
// lacks (Chinese, Japanese and Korean names): those of a fixed list of Debian's font
// packages that are installed, then what fontconfig's fc-match offers, when it is there.
// Nothing is required: without any, such letters show as the font's missing-glyph box. Null
// where the system's fonts cannot be reached (the browser page).
std::shared_ptr<const render::FontFallback> systemFontFallback();

// The fixed list of font files tried first, in order.
const std::vector<std::string>& knownFallbackFonts();

}  // namespace platform::common
