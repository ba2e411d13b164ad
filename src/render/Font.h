#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace render {

// Where the game's font (DejaVu Sans Bold) is installed on the desktop; the
// platform reads the file and hands its bytes to the renderer.
inline constexpr const char* kGameFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Vertical metrics of a font at a pixel size, in whole pixels.
struct LineMetrics {
    int ascent = 0;      // baseline below the line's top
    int lineHeight = 0;  // distance between baselines
};

// A glyph's coverage at a pixel size: its box relative to the pen on the
// baseline (y down), one byte per pixel.
struct GlyphBitmap {
    int x0 = 0, y0 = 0, width = 0, height = 0;
    std::vector<std::uint8_t> coverage;
};

class Font;
class FontFallback;

// A glyph found for a code point: the font that has it and its index there (0, the
// missing glyph, when no font has one).
struct FontGlyph {
    const Font* font = nullptr;
    int index = 0;
};

// A TrueType font read from its file's bytes through stb_truetype. Sizes are
// pixels per em, so that every form of the game lays text out the same way.
class Font {
public:
    // Reads the font; invalid when the bytes are not one. fallback, when given, is asked
    // for the code points this font has no glyph for.
    explicit Font(std::vector<std::uint8_t> bytes, std::shared_ptr<const FontFallback> fallback = nullptr);
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;
    ~Font();

    bool valid() const { return info_ != nullptr; }
    // Line metrics at a pixel size.
    LineMetrics metrics(int px) const;
    // The glyph of a code point (0, the missing glyph, when it has none).
    int glyphIndex(char32_t codePoint) const;
    // The glyph of a code point in this font, else in its fallback; this font's missing
    // glyph when neither has one.
    FontGlyph find(char32_t codePoint) const;
    // Pen advance after a glyph, kerning with the next one included (next < 0: none).
    float advance(int glyph, int next, int px) const;
    // The glyph drawn with the pen shifted right by shiftX (0..1) pixels.
    GlyphBitmap render(int glyph, int px, float shiftX) const;

private:
    struct Info;
    std::vector<std::uint8_t> bytes_;
    std::unique_ptr<Info> info_;
    std::shared_ptr<const FontFallback> fallback_;
};

// The next code point of UTF-8 text from position i (which it moves on);
// broken sequences read as U+FFFD one byte at a time.
char32_t nextCodePoint(const char* text, std::size_t size, std::size_t& i);

}  // namespace render
