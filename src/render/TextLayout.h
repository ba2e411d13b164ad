#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/Text.h"

namespace render {

// A piece of one line in one colour, at x pixels from the line's start.
struct TextSegment {
    std::string text;
    engine::Color color;
    int x = 0;
    int width = 0;
};

// One line of laid-out text.
struct TextLine {
    std::vector<TextSegment> segments;
    int width = 0;
};

// Width in pixels of a string.
using MeasureFn = std::function<int(const std::string&)>;

// Breaks coloured runs into lines: at each '\n', and between words where a
// line would grow wider than maxWidth pixels (no wrapping when maxWidth <= 0).
// A word wider than the line stays whole, or with breakLongWords is cut
// between characters (a long file path in a box). Trailing spaces do not count.
std::vector<TextLine> layoutText(const std::vector<engine::TextRun>& runs, int maxWidth, const MeasureFn& measure,
                                 bool breakLongWords = false);

}  // namespace render
