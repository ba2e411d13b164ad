// The font in the WebAssembly build's picture pack (make web) is a cut-down copy
// of the installed one that lays text out and draws it the same, as far as
// stb_truetype reads it.
#include <gtest/gtest.h>
#include <stb_truetype.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/FileOps.h"
#include "engine/base/Resources.h"
#include "engine/image/PicturePack.h"

namespace {

constexpr const char* kInstalledFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// info keeps a pointer into bytes, so bytes must be filled before open() and left alone
// afterwards. A copied Font would still point into the buffer of the one it came from.
struct Font {
    std::vector<std::uint8_t> bytes;
    stbtt_fontinfo info{};
    bool open() {
        return stbtt_InitFont(&info, bytes.data(), stbtt_GetFontOffsetForIndex(bytes.data(), 0)) != 0;
    }
    // Glyph 0 is the font's missing-glyph entry, so 0 means that the font does not hold the code
    // point.
    int glyph(int codePoint) const { return stbtt_FindGlyphIndex(&info, codePoint); }
};

std::vector<stbtt_vertex> outline(const Font& font, int glyph) {
    stbtt_vertex* vertices = nullptr;
    const int count = stbtt_GetGlyphShape(&font.info, glyph, &vertices);
    // The vertices are copied so that stb_truetype's array can be freed here. A glyph without an
    // outline, such as the space, has a count of 0 and gives an empty vector.
    std::vector<stbtt_vertex> out(vertices, vertices + count);
    stbtt_FreeShape(&font.info, vertices);
    return out;
}

bool sameOutline(const std::vector<stbtt_vertex>& a, const std::vector<stbtt_vertex>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].type != b[i].type || a[i].x != b[i].x || a[i].y != b[i].y || a[i].cx != b[i].cx ||
            a[i].cy != b[i].cy)
            return false;
    return true;
}

class PackFont : public testing::Test {
protected:
    // Only a missing pack skips the test. An unreadable pack, a pack without the font or a missing
    // installed font fails it.
    void SetUp() override {
        const auto packBytes = engine::fileOps().read(TEPORA_WEB_PACK);
        if (!packBytes) GTEST_SKIP() << "no picture pack at " << TEPORA_WEB_PACK << " (make web makes it)";
        std::string error;
        const auto pack = engine::readPicturePack(*packBytes, error);
        ASSERT_TRUE(pack) << error;
        for (const auto& [name, bytes] : pack->data)
            if (name == engine::kTextFontName) subset.bytes = *bytes;
        ASSERT_FALSE(subset.bytes.empty()) << "the pack has no " << engine::kTextFontName;
        ASSERT_TRUE(subset.open());
        auto installedBytes = engine::fileOps().read(kInstalledFont);
        ASSERT_TRUE(installedBytes);
        // The bytes move in before open(), which records where they lie.
        installed.bytes = std::move(*installedBytes);
        ASSERT_TRUE(installed.open());
    }
    Font subset, installed;
};

}  // namespace

TEST_F(PackFont, HoldsLatinOneAndTheReplacementCharacter) {
    std::vector<int> needed{0xFFFD};
    for (int c = 0x20; c <= 0x7E; ++c) needed.push_back(c);
    for (int c = 0xA0; c <= 0xFF; ++c) needed.push_back(c);
    for (int c : needed) EXPECT_NE(subset.glyph(c), 0) << "U+" << std::hex << c;
    EXPECT_LT(subset.bytes.size(), installed.bytes.size() / 10);
}

TEST_F(PackFont, EveryGlyphItHoldsHasTheInstalledShapeMetricsAndKerning) {
    int a0 = 0, d0 = 0, g0 = 0, a1 = 0, d1 = 0, g1 = 0;
    stbtt_GetFontVMetrics(&subset.info, &a0, &d0, &g0);
    stbtt_GetFontVMetrics(&installed.info, &a1, &d1, &g1);
    EXPECT_EQ(std::vector({a0, d0, g0}), std::vector({a1, d1, g1}));

    std::vector<int> codePoints;
    for (int c = 0x20; c <= 0xFFFD; ++c)
        if (subset.glyph(c) != 0) codePoints.push_back(c);
    // The characters that the test above asks for number 95 + 96 + 1 = 192, so a subset that has
    // them all passes this bound. It also keeps the loops below from passing on an empty list.
    ASSERT_GT(codePoints.size(), 190u);
    for (int c : codePoints) {
        SCOPED_TRACE("U+" + std::to_string(c));
        // A cut-down font may number its glyphs differently, so each font is asked with its own
        // index for the same code point.
        const int mine = subset.glyph(c), theirs = installed.glyph(c);
        ASSERT_NE(theirs, 0);
        int advance0 = 0, bearing0 = 0, advance1 = 0, bearing1 = 0;
        stbtt_GetGlyphHMetrics(&subset.info, mine, &advance0, &bearing0);
        stbtt_GetGlyphHMetrics(&installed.info, theirs, &advance1, &bearing1);
        EXPECT_EQ(advance0, advance1);
        EXPECT_EQ(bearing0, bearing1);
        EXPECT_TRUE(sameOutline(outline(subset, mine), outline(installed, theirs)));
    }
    // Pairs are counted rather than expected one by one: 192 code points already make 36,864
    // pairs, and a lost table would flood the output.
    int kerned = 0, differing = 0;
    for (int left : codePoints) {
        for (int right : codePoints) {
            const int k = stbtt_GetGlyphKernAdvance(&subset.info, subset.glyph(left), subset.glyph(right));
            kerned += k != 0;
            differing += k != stbtt_GetGlyphKernAdvance(&installed.info, installed.glyph(left),
                                                        installed.glyph(right));
        }
    }
    EXPECT_EQ(differing, 0) << "pairs kerned otherwise than by the installed font";
    // Equal kerning alone would also hold if both fonts gave 0 for each pair, so a good number of
    // pairs must really be kerned.
    EXPECT_GT(kerned, 500) << "the kerning was lost";
    EXPECT_NE(stbtt_GetCodepointKernAdvance(&subset.info, 'A', 'V'), 0);
}
