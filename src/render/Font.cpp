/*
 * Reads a TrueType font through stb_truetype and scales its font units to pixels per em. A code
 * point first becomes a glyph index through find, which may name a fallback font; advance and
 * render must then be called on the font returned with that index. nextCodePoint supplies the code
 * points from UTF-8 text.
 */
#include "render/Font.h"

#include <cmath>

#include "render/FontFallback.h"

// The implementation comes from libstb.
#include <stb_truetype.h>

namespace render {

struct Font::Info {
    stbtt_fontinfo font;
};

Font::Font(std::vector<std::uint8_t> bytes, std::shared_ptr<const FontFallback> fallback)
    : bytes_(std::move(bytes)), fallback_(std::move(fallback)) {
    if (bytes_.empty()) return;
    auto info = std::make_unique<Info>();
    int offset = stbtt_GetFontOffsetForIndex(bytes_.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&info->font, bytes_.data(), offset)) return;
    // Set only after a successful parse, as a non-null info_ is what marks the font valid. The
    // parsed info points into bytes_, which must stay unchanged.
    info_ = std::move(info);
}

// Defined here, where Info is complete, as unique_ptr needs that to delete it.
Font::~Font() = default;

LineMetrics Font::metrics(int px) const {
    if (!info_) return {px, px};
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info_->font, &ascent, &descent, &gap);
    float scale = stbtt_ScaleForMappingEmToPixels(&info_->font, static_cast<float>(px));
    // Descent is normally negative, so subtracting it adds: ascent 1920, descent -512 and gap 0 at
    // scale 1/64 give 30 and 38.
    return {static_cast<int>(std::lround(static_cast<float>(ascent) * scale)),
            static_cast<int>(std::lround(static_cast<float>(ascent - descent + gap) * scale))};
}

int Font::glyphIndex(char32_t codePoint) const {
    return info_ ? stbtt_FindGlyphIndex(&info_->font, static_cast<int>(codePoint)) : 0;
}

FontGlyph Font::find(char32_t codePoint) const {
    const int own = glyphIndex(codePoint);
    if (own != 0 || !fallback_) return {this, own};
    const FontGlyph other = fallback_->find(codePoint);
    return other.font ? other : FontGlyph{this, 0};
}

float Font::advance(int glyph, int next, int px) const {
    if (!info_) return 0;
    int adv = 0, lsb = 0;
    stbtt_GetGlyphHMetrics(&info_->font, glyph, &adv, &lsb);
    if (next >= 0) adv += stbtt_GetGlyphKernAdvance(&info_->font, glyph, next);
    return static_cast<float>(adv) * stbtt_ScaleForMappingEmToPixels(&info_->font, static_cast<float>(px));
}

GlyphBitmap Font::render(int glyph, int px, float shiftX) const {
    GlyphBitmap out;
    if (!info_) return out;
    float scale = stbtt_ScaleForMappingEmToPixels(&info_->font, static_cast<float>(px));
    int x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBoxSubpixel(&info_->font, glyph, scale, scale, shiftX, 0, &out.x0, &out.y0, &x1, &y1);
    out.width = x1 - out.x0;
    out.height = y1 - out.y0;
    // Spaces have an empty box, so they come back without coverage.
    if (out.width <= 0 || out.height <= 0) return out;
    out.coverage.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height));
    stbtt_MakeGlyphBitmapSubpixel(&info_->font, out.coverage.data(), out.width, out.height, out.width, scale, scale,
                                  shiftX, 0, glyph);
    return out;
}

char32_t nextCodePoint(const char* text, std::size_t size, std::size_t& i) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char c = byte(i);
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    if (extra < 0 || i + static_cast<std::size_t>(extra) >= size) {
        ++i;
        return 0xFFFD;
    }
    // The lead byte keeps only its low bits: for E2 80 A6 extra is 2, the mask 0x0F leaves 2, and
    // the next two bytes make it 0x2026.
    char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        unsigned char d = byte(i + static_cast<std::size_t>(k));
        if ((d >> 6) != 2) {
            // Steps over the lead byte alone, so the byte that broke the sequence is read again as
            // a start.
            ++i;
            return 0xFFFD;
        }
        cp = cp << 6 | (d & 0x3F);
    }
    i += static_cast<std::size_t>(extra) + 1;
    return cp;
}

}  // namespace render
