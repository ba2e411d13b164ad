#pragma once

#include <string>
#include <string_view>

#include "render/GlyphCache.h"

namespace render {

// The longest start of text (whole code points, spaces before the cut dropped) that fits in
// room pixels at px with an ellipsis "…" after it, written into out (whose storage is reused).
// Just the ellipsis when not even one letter fits.
void shortenWithEllipsis(GlyphCache& glyphs, std::string_view text, int room, int px, std::string& out);

}  // namespace render
