/*
 * Keeps the results of font lookups, glyph drawing and advances in maps that fill on first use.
 * glyph and advance both go through find, so a code point is drawn and measured with the same
 * font. Nothing is evicted, so the maps grow with the characters and sizes used.
 */
#include "render/GlyphCache.h"

#include <cmath>

namespace render {

FontGlyph GlyphCache::find(char32_t codePoint) {
    auto it = found_.find(codePoint);
    // Misses are stored too, so the fallback and its limited searches are asked once per code
    // point.
    if (it == found_.end()) it = found_.emplace(codePoint, font_.find(codePoint)).first;
    return it->second;
}

const Glyph& GlyphCache::glyph(char32_t codePoint, int px, int sub) {
    // Code point in the high half, then px, then sub in the low 8 bits: U+0041 at 32 pixels and
    // sub 2 gives 0x4100002002.
    std::uint64_t key = static_cast<std::uint64_t>(codePoint) << 32 | static_cast<std::uint64_t>(px) << 8 |
                        static_cast<std::uint64_t>(sub);
    auto it = glyphs_.find(key);
    if (it != glyphs_.end()) return it->second;
    const FontGlyph found = find(codePoint);
    GlyphBitmap bm = found.font->render(found.index, px, static_cast<float>(sub) / kSubpixelSteps);
    Glyph g;
    g.x0 = bm.x0;
    g.y0 = bm.y0;
    if (bm.width > 0 && bm.height > 0) g.mask = maskImage(bm.width, bm.height, std::move(bm.coverage));
    // References to unordered_map elements survive rehashing, so glyphs returned earlier stay
    // usable.
    return glyphs_.emplace(key, std::move(g)).first->second;
}

float GlyphCache::advance(char32_t codePoint, char32_t next, int px) {
    // Pairs of code points below 2^24 and sizes below 2^16 make a unique key.
    std::uint64_t key = static_cast<std::uint64_t>(codePoint & 0xFFFFFF) << 40 |
                        static_cast<std::uint64_t>(next & 0xFFFFFF) << 16 | static_cast<std::uint64_t>(px & 0xFFFF);
    auto it = advances_.find(key);
    if (it != advances_.end()) return it->second;
    // Kerning only between two glyphs of the same font.
    const FontGlyph here = find(codePoint);
    // With no next code point after.font is null and cannot equal here.font, so -1 is passed and
    // no kerning is added.
    const FontGlyph after = next ? find(next) : FontGlyph{};
    float a = here.font->advance(here.index, after.font == here.font ? after.index : -1, px);
    advances_.emplace(key, a);
    return a;
}

int GlyphCache::measure(std::string_view text, int px) {
    float pen = 0;
    std::size_t i = 0;
    char32_t cp = i < text.size() ? nextCodePoint(text.data(), text.size(), i) : 0;
    while (cp) {
        char32_t next = i < text.size() ? nextCodePoint(text.data(), text.size(), i) : 0;
        pen += advance(cp, next, px);
        cp = next;
    }
    // Rounded once at the end, so fractions of the advances do not pile up as errors.
    return static_cast<int>(std::lround(pen));
}

LineMetrics GlyphCache::metrics(int px) {
    auto it = metrics_.find(px);
    if (it == metrics_.end()) it = metrics_.emplace(px, font_.metrics(px)).first;
    return it->second;
}

}  // namespace render
