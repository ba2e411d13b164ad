#include <gtest/gtest.h>

#include "render/TextLayout.h"

using engine::Color;
using engine::TextRun;
using render::layoutText;

namespace {

// Every character 10 pixels wide.
int fixedWidth(const std::string& s) { return static_cast<int>(s.size()) * 10; }

std::string lineText(const render::TextLine& line) {
    std::string s;
    for (auto& seg : line.segments) s += seg.text;
    return s;
}

const Color kRed{1, 0, 0, 1};
const Color kBlue{0, 0, 1, 1};

}  // namespace

TEST(TextLayout, BreaksAtNewlinesAndBetweenWordsThatDoNotFit) {
    struct Case {
        std::string text;
        int maxWidth;
        std::vector<std::string> lines;
    };
    // A maxWidth of 0 sets no limit. With 80, "one two" takes 70 pixels and fits, but " three"
    // would bring it to 130, so it moves down and the space at the break is dropped.
    const Case cases[] = {
        {"one two three", 0, {"one two three"}},
        {"one two three", 80, {"one two", "three"}},
        {"one\ntwo", 0, {"one", "two"}},
        {"a\n\nb", 0, {"a", "", "b"}},
        {"unbreakableword x", 50, {"unbreakableword", "x"}},
        {"trail   ", 0, {"trail"}},
    };
    for (const Case& c : cases) {
        auto lines = layoutText({{c.text, kRed}}, c.maxWidth, fixedWidth);
        ASSERT_EQ(lines.size(), c.lines.size()) << c.text;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lineText(lines[i]), c.lines[i]) << c.text;
            EXPECT_EQ(lines[i].width, fixedWidth(c.lines[i])) << c.text;
        }
    }
}

// Captions cut a word wider than the line between characters, so that a long file path stays inside its box.
TEST(TextLayout, CutsLongWordsBetweenCharactersWhenAsked) {
    struct Case {
        std::string text;
        int maxWidth;
        std::vector<std::string> lines;
    };
    // A limit of 50 holds five bytes here. Each é is two bytes, so a line takes two of them (40
    // pixels) and never half of a third.
    const Case cases[] = {
        {"unbreakableword x", 50, {"unbre", "akabl", "eword", "x"}},
        {"saved: /tmp/a/b/c.png", 100, {"saved:", "/tmp/a/b/c", ".png"}},
        {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", 50, {"\xC3\xA9\xC3\xA9", "\xC3\xA9\xC3\xA9", "\xC3\xA9"}},
    };
    for (const Case& c : cases) {
        auto lines = layoutText({{c.text, kRed}}, c.maxWidth, fixedWidth, true);
        ASSERT_EQ(lines.size(), c.lines.size()) << c.text;
        for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lineText(lines[i]), c.lines[i]) << c.text;
    }
}

TEST(TextLayout, KeepsColoursAsSegmentsPlacedSideBySide) {
    // "Level " is six characters, so "12" starts at 60 and " done" at 80; its five characters end
    // the line at 130.
    auto lines = layoutText({{"Level ", kRed}, {"12", kBlue}, {" done", kRed}}, 0, fixedWidth);
    ASSERT_EQ(lines.size(), 1u);
    const auto& segs = lines[0].segments;
    ASSERT_EQ(segs.size(), 3u);
    EXPECT_EQ(segs[1].text, "12");
    EXPECT_EQ(segs[1].color, kBlue);
    EXPECT_EQ(segs[1].x, 60);
    EXPECT_EQ(segs[2].x, 80);
    EXPECT_EQ(lines[0].width, 130);
}

TEST(TextLayout, AWordInTwoColoursWrapsAsOneWord) {
    auto lines = layoutText({{"ab c", kRed}, {"d", kBlue}}, 30, fixedWidth);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lineText(lines[0]), "ab");
    EXPECT_EQ(lineText(lines[1]), "cd");
    EXPECT_EQ(lines[1].segments.size(), 2u);
}
