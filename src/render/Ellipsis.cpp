/*
 * Grows the kept start one code point at a time, measuring it with the ellipsis attached, and
 * stops at the first that is too wide.
 */
#include "render/Ellipsis.h"

namespace render {

void shortenWithEllipsis(GlyphCache& glyphs, std::string_view text, int room, int px, std::string& out) {
    static constexpr std::string_view kEllipsis = "\u2026";
    std::size_t fits = 0;
    for (std::size_t i = 0; i < text.size();) {
        nextCodePoint(text.data(), text.size(), i);
        out.assign(text.substr(0, i)).append(kEllipsis);
        if (glyphs.measure(out, px) > room) break;
        // A byte offset that ends on a whole code point.
        fits = i;
    }
    while (fits > 0 && text[fits - 1] == ' ') --fits;
    out.assign(text.substr(0, fits)).append(kEllipsis);
}

}  // namespace render
