#pragma once

#include <cstdint>
#include <string_view>
#include <unordered_map>

#include "render/Font.h"
#include "render/PixelBlit.h"

namespace render {

// A glyph ready to blit: its coverage mask and where it sits from the pen.
struct Glyph {
    PremultipliedImage mask;  // invalid for blank glyphs (spaces)
    int x0 = 0, y0 = 0;
};

// Glyph masks and advances of one font (and of its fallback for the code points it lacks),
// made once per glyph, pixel size and quarter-pixel pen position, so that unchanged texts
// cost only lookups.
class GlyphCache {
public:
    static constexpr int kSubpixelSteps = 4;

    explicit GlyphCache(const Font& font) : font_(font) {}

    const Font& font() const { return font_; }
    // The glyph of a code point at a pixel size, the pen at `sub` quarters of a pixel.
    const Glyph& glyph(char32_t codePoint, int px, int sub);
    // Width in whole pixels of UTF-8 text on one line (advances and kerning).
    int measure(std::string_view text, int px);
    // Pen advance after a code point followed by `next` (0: none), in pixels.
    float advance(char32_t codePoint, char32_t next, int px);
    // Line metrics at a pixel size.
    LineMetrics metrics(int px);

private:
    FontGlyph find(char32_t codePoint);

    const Font& font_;
    std::unordered_map<std::uint64_t, Glyph> glyphs_;
    std::unordered_map<std::uint64_t, float> advances_;
    std::unordered_map<char32_t, FontGlyph> found_;
    std::unordered_map<int, LineMetrics> metrics_;
};

}  // namespace render
