/*
 * Breaks coloured text runs into lines no wider than a limit, using a measuring function supplied
 * by the caller. splitWords cuts the runs into paragraphs and words, and layoutText then fills
 * each line greedily, measuring the merged line with the next word added before accepting it.
 * Colours survive throughout, since a word or line is a list of one-colour fragments.
 */
#include "platform/sdl/TextLayout.h"

namespace platform::sdl {

namespace {

struct Fragment {
    std::string text;
    engine::Color color;
};
// A word with its trailing spaces, possibly in several colours.
using Word = std::vector<Fragment>;
using Paragraph = std::vector<Word>;

void append(Word& w, char ch, const engine::Color& c) {
    if (w.empty() || !(w.back().color == c)) w.push_back({"", c});
    w.back().text += ch;
}

// Spaces stay at the end of the word before them: "ab  cd\nef" gives the paragraph "ab  ", "cd"
// and the paragraph "ef". Empty input still gives one empty paragraph, hence one empty line.
std::vector<Paragraph> splitWords(const std::vector<engine::TextRun>& runs) {
    std::vector<Paragraph> paras(1);
    Word word;
    bool inSpaces = false;
    auto flush = [&] {
        if (!word.empty()) paras.back().push_back(std::move(word));
        word.clear();
        inSpaces = false;
    };
    for (const auto& run : runs)
        for (char ch : run.text) {
            // Going byte by byte does not break UTF-8, because the bytes of a multi-byte character
            // never equal a newline or a space.
            if (ch == '\n') {
                flush();
                paras.emplace_back();
                continue;
            }
            if (ch == ' ') {
                inSpaces = true;
            } else if (inSpaces) {
                flush();
            }
            append(word, ch, run.color);
        }
    flush();
    return paras;
}

// Joins the fragments of a line's words into segments of one colour each.
std::vector<Fragment> mergeWords(const std::vector<const Word*>& words, const Word* extra) {
    std::vector<Fragment> out;
    auto add = [&out](const Word& w) {
        for (const auto& f : w) {
            if (!out.empty() && out.back().color == f.color)
                out.back().text += f.text;
            else
                out.push_back(f);
        }
    };
    for (const Word* w : words) add(*w);
    if (extra) add(*extra);
    // Trailing spaces are cut even across colour changes, so they neither force a wrap nor add to
    // the line's width.
    while (!out.empty()) {
        auto& t = out.back().text;
        while (!t.empty() && t.back() == ' ') t.pop_back();
        if (!t.empty()) break;
        out.pop_back();
    }
    return out;
}

int widthOf(const std::vector<Fragment>& frags, const MeasureFn& measure) {
    int w = 0;
    for (const auto& f : frags) w += measure(f.text);
    return w;
}

TextLine makeLine(const std::vector<Fragment>& frags, const MeasureFn& measure) {
    TextLine line;
    for (const auto& f : frags) {
        int w = measure(f.text);
        // The width so far is where the segment starts: widths 30 and 20 start at 0 and 30.
        line.segments.push_back({f.text, f.color, line.width, w});
        line.width += w;
    }
    return line;
}

}  // namespace

std::vector<TextLine> layoutText(const std::vector<engine::TextRun>& runs, int maxWidth, const MeasureFn& measure) {
    std::vector<TextLine> lines;
    for (const Paragraph& para : splitWords(runs)) {
        std::vector<const Word*> current;
        for (const Word& w : para) {
            // At 10 units a letter and a limit of 50, "ab cd" fits exactly and "ef" wraps. A first
            // word is accepted unmeasured, so one that is too long gets its own line uncut. A
            // limit of 0 or less turns wrapping off.
            if (!current.empty() && maxWidth > 0 && widthOf(mergeWords(current, &w), measure) > maxWidth) {
                lines.push_back(makeLine(mergeWords(current, nullptr), measure));
                current.clear();
            }
            current.push_back(&w);
        }
        lines.push_back(makeLine(mergeWords(current, nullptr), measure));
    }
    return lines;
}

}  // namespace platform::sdl
