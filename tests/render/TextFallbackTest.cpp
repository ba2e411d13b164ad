// Texts that do not fit the game's font: a one-line text too long even at its smallest size
// ends in an ellipsis, and letters the font lacks come from the fonts it falls back on.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/base/FileBytes.h"
#include "engine/ui/Text.h"
#include "platform/common/GameFont.h"
#include "render/Ellipsis.h"
#include "render/Font.h"
#include "render/FontFallback.h"
#include "render/FrameRenderer.h"
#include "render/GlyphCache.h"
#include "support/TempDir.h"

namespace {

constexpr const char* kBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
// DejaVu Sans (regular) has the mathematical sans-serif letters; the bold one has not.
constexpr const char* kRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr char32_t kOnlyInRegular = U'\U0001D5A0';
constexpr char32_t kInNeither = U'\u4E2D';  // a CJK letter
const std::string kEllipsis = "\u2026";

TEST(Ellipsis, KeepsTheLongestStartThatFitsWithTheEllipsis) {
    render::GlyphCache glyphs(platform::common::gameFont());
    const int px = 20;
    struct Case {
        std::string text;
        int room;
    };
    const Case cases[] = {
        {"Alexandra Konstantinopoulou", 120},
        {"Zo\xc3\xab M\xc3\xbcller-L\xc3\xbc" "denscheid", 90},  // cut between whole letters
        {"Ann Bob Cyd Dee Eve", 70},                              // no space before the ellipsis
        {"WWWWWWWW", 5},                                          // not one letter fits
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string out;
        render::shortenWithEllipsis(glyphs, c.text, c.room, px, out);
        ASSERT_TRUE(out.ends_with(kEllipsis));
        const std::string kept = out.substr(0, out.size() - kEllipsis.size());
        EXPECT_TRUE(c.text.starts_with(kept));
        EXPECT_FALSE(kept.ends_with(" "));
        if (!kept.empty()) {
            EXPECT_LE(glyphs.measure(out, px), c.room);
        }
        // One letter more (with the spaces before it) would not fit.
        std::size_t next = kept.size();
        while (next < c.text.size() && c.text[next] == ' ') ++next;
        if (next < c.text.size()) {
            render::nextCodePoint(c.text.data(), c.text.size(), next);
            EXPECT_GT(glyphs.measure(c.text.substr(0, next) + kEllipsis, px), c.room);
        }
    }
}

// A one-line text (a leaderboard row's name) too long even at its smallest size draws as its
// shortened form with the ellipsis; one that fits is drawn unchanged.
TEST(Ellipsis, ARowNameTooLongForItsLineDrawsShortenedWithTheEllipsis) {
    auto frameOf = [](const std::string& text) {
        engine::Engine e;
        e.registerScene(0, "one", [&](engine::Engine& eng, engine::Scene&) {
            auto* o = eng.createObject("name");
            o->size = {320, 56};
            auto* t = o->addComponent<engine::Text>();
            t->text = text;
            t->fontSize = 32;
            t->minFontSize = 20;
            t->richText = false;
            t->align = engine::TextAlign::Left;
        });
        e.loadScene(0);
        render::FrameRenderer r(platform::common::gameFont());
        r.render(e, 800, 1280);
        return r.frame().pixels;
    };
    const std::string name = "Maximiliana Wolkenstein-Oberhausen";
    render::GlyphCache glyphs(platform::common::gameFont());
    std::string shortened;
    render::shortenWithEllipsis(glyphs, name, 320, 20, shortened);
    ASSERT_LT(shortened.size(), name.size());
    EXPECT_EQ(frameOf(name), frameOf(shortened));
    EXPECT_NE(frameOf("Ann"), frameOf("Ann" + kEllipsis)) << "a name that fits keeps its end";
}

TEST(FontFallback, LettersTheFontLacksComeFromTheFirstCandidateThatHasThem) {
    testsupport::TempDir dir;
    std::ofstream(dir / "not-a-font.ttf") << "not a font";
    std::vector<std::string> reads;
    int searches = 0;
    auto fallback = std::make_shared<const render::FontFallback>(
        std::vector<std::string>{(dir / "missing.ttf").string(), (dir / "not-a-font.ttf").string(), kRegular},
        [&](const std::string& file) {
            reads.push_back(file);
            return engine::readFileBytes(file);
        },
        [&](char32_t) {
            ++searches;
            return std::string();
        });
    auto bold = engine::readFileBytes(kBold);
    ASSERT_TRUE(bold);
    const render::Font font(std::move(*bold), fallback);
    ASSERT_TRUE(font.valid());

    EXPECT_EQ(font.find(U'A').font, &font);
    EXPECT_TRUE(reads.empty()) << "no candidate is read while the font has every letter";
    const render::FontGlyph fromRegular = font.find(kOnlyInRegular);
    EXPECT_NE(fromRegular.font, &font);
    EXPECT_NE(fromRegular.index, 0);
    EXPECT_EQ(searches, 0);
    const render::FontGlyph missing = font.find(kInNeither);
    EXPECT_EQ(missing.font, &font);
    EXPECT_EQ(missing.index, 0) << "the missing-glyph box";
    EXPECT_EQ(searches, 1) << "the system is asked once nothing listed has it";
    for (int i = 0; i < 20; ++i) font.find(kInNeither + static_cast<char32_t>(i + 1));
    EXPECT_EQ(searches, render::FontFallback::kMaxSearches);
    EXPECT_EQ(reads.size(), 3u) << "each candidate is read once, the unusable ones included";

    // The fallback's glyph is drawn and takes room on the line.
    render::GlyphCache glyphs(font);
    EXPECT_TRUE(glyphs.glyph(kOnlyInRegular, 30, 0).mask.valid());
    EXPECT_GT(glyphs.measure("A\xF0\x9D\x96\xA0", 30), glyphs.measure("A", 30));
}

TEST(FontFallback, AFileTheSystemOffersIsUsedWhenNothingListedHasTheLetter) {
    int searches = 0;
    auto fallback = std::make_shared<const render::FontFallback>(
        std::vector<std::string>{}, [](const std::string& file) { return engine::readFileBytes(file); },
        [&](char32_t) {
            ++searches;
            return std::string(kRegular);
        });
    auto bold = engine::readFileBytes(kBold);
    ASSERT_TRUE(bold);
    const render::Font font(std::move(*bold), fallback);
    EXPECT_NE(font.find(kOnlyInRegular).font, &font);
    EXPECT_NE(font.find(kOnlyInRegular + 1).font, &font);
    EXPECT_EQ(searches, 1) << "the offered file joins the candidates";
}

}  // namespace
