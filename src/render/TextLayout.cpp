/*
 * Wraps coloured text greedily. splitWords cuts the runs into paragraphs and words, and layoutText
 * adds words to the current line until the next one would pass maxWidth. A line in progress is a
 * list of pointers to words; mergeWords joins them into fragments of one colour without the spaces
 * at the end. Both the width test and makeLine work on that merged form, so a line is tested with
 * the same pieces it is built from.
 */
#include "render/TextLayout.h"

#include <algorithm>

namespace render {

namespace {

struct Fragment {
    std::string text;
    engine::Color color;
};
// A word with its trailing spaces, possibly in several colours.
using Word = std::vector<Fragment>;
using Paragraph = std::vector<Word>;

// A new fragment starts only where the colour changes, so a word spread over two runs of equal
// colour stays in one piece.
void append(Word& w, char ch, const engine::Color& c) {
    if (w.empty() || !(w.back().color == c)) w.push_back({"", c});
    w.back().text += ch;
}

std::vector<Paragraph> splitWords(const std::vector<engine::TextRun>& runs) {
    // Starting with one paragraph means that empty input still yields one empty line.
    std::vector<Paragraph> paras(1);
    Word word;
    bool inSpaces = false;
    auto flush = [&] {
        if (!word.empty()) paras.back().push_back(std::move(word));
        // A moved-from vector has no specified content; clearing makes it usable for the next
        // word.
        word.clear();
        inSpaces = false;
    };
    for (const auto& run : runs)
        for (char ch : run.text) {
            if (ch == '\n') {
                flush();
                // Blank lines survive: "a\n\nb" gives three paragraphs with an empty one in the
                // middle.
                paras.emplace_back();
                continue;
            }
            if (ch == ' ') {
                inSpaces = true;
            } else if (inSpaces) {
                // A word ends at the first other character after its spaces: "ab  cd" becomes "ab
                // " and "cd". Leading spaces form a word of their own.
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
    // The spaces at the end may span several colours, so a fragment that becomes empty is dropped
    // and the one before it is trimmed too. A line of spaces alone ends up with no fragments.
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
        // line.width is still the sum of the earlier segments here, so it serves as x: widths 30
        // and 12 give x 0 and 30 and a line of 42.
        line.segments.push_back({f.text, f.color, line.width, w});
        line.width += w;
    }
    return line;
}

// The length of the UTF-8 character starting with byte c.
std::size_t charLength(unsigned char c) { return c < 0xC0 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4; }

// A word wider than a line, cut between characters into pieces that fit
// (each at least one character), so that a long path or address stays inside.
std::vector<Word> splitLongWord(const Word& word, int maxWidth, const MeasureFn& measure) {
    std::vector<Word> pieces(1);
    for (const Fragment& f : word)
        for (std::size_t i = 0; i < f.text.size();) {
            // The limit keeps a character cut short at the end of the text from reading past it.
            std::size_t n = std::min(charLength(static_cast<unsigned char>(f.text[i])), f.text.size() - i);
            Word candidate = pieces.back();
            for (char ch : f.text.substr(i, n)) append(candidate, ch, f.color);
            // With characters 10 wide and a maxWidth of 35, "abcdefgh" becomes "abc", "def" and
            // "gh". An empty piece takes its character whatever the width, so no piece stays
            // empty.
            if (!pieces.back().empty() && widthOf(mergeWords({}, &candidate), measure) > maxWidth)
                pieces.emplace_back();
            for (char ch : f.text.substr(i, n)) append(pieces.back(), ch, f.color);
            i += n;
        }
    return pieces;
}

}  // namespace

std::vector<TextLine> layoutText(const std::vector<engine::TextRun>& runs, int maxWidth, const MeasureFn& measure,
                                 bool breakLongWords) {
    std::vector<TextLine> lines;
    for (const Paragraph& para : splitWords(runs)) {
        std::vector<const Word*> current;
        std::vector<std::vector<Word>> split;  // pieces of long words, kept while `current` points into them
        // Each word adds at most one entry, so split never has to grow while current points into
        // its pieces.
        split.reserve(para.size());
        for (const Word& whole : para) {
            std::vector<const Word*> parts{&whole};
            if (breakLongWords && maxWidth > 0 && widthOf(mergeWords({}, &whole), measure) > maxWidth) {
                split.push_back(splitLongWord(whole, maxWidth, measure));
                // The pieces replace the word and wrap like ordinary words, so the first can join
                // the text before it and the last can be followed by the next word.
                parts.clear();
                for (const Word& piece : split.back()) parts.push_back(&piece);
            }
            for (const Word* w : parts) {
                // An empty line accepts a word of any width; otherwise one that is too wide would
                // put an empty line before itself.
                if (!current.empty() && maxWidth > 0 && widthOf(mergeWords(current, w), measure) > maxWidth) {
                    lines.push_back(makeLine(mergeWords(current, nullptr), measure));
                    current.clear();
                }
                current.push_back(w);
            }
        }
        // Runs for an empty paragraph as well, which gives a line without segments and of width 0.
        lines.push_back(makeLine(mergeWords(current, nullptr), measure));
    }
    return lines;
}

}  // namespace render
