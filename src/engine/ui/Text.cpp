/*
 * Splits marked-up text into coloured runs in one pass, using a stack of colours. Characters
 * gather in pending and are flushed in the top colour whenever a tag changes it. A tag that cannot
 * be read is copied character by character like other text.
 */
#include "engine/ui/Text.h"

#include <cstdlib>

namespace engine {

namespace {

bool parseHexColor(std::string_view hex, Color& out) {
    if (hex.size() != 6 && hex.size() != 8) return false;
    // Alpha starts at 255, so six digits give an opaque colour.
    unsigned v[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i < hex.size() / 2; ++i) {
        unsigned byte = 0;
        for (std::size_t k = 0; k < 2; ++k) {
            char c = hex[i * 2 + k];
            unsigned d;
            if (c >= '0' && c <= '9')
                d = static_cast<unsigned>(c - '0');
            else if (c >= 'a' && c <= 'f')
                d = static_cast<unsigned>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                d = static_cast<unsigned>(c - 'A' + 10);
            else
                return false;
            // The first digit is the high one: "80" gives 8 * 16 + 0 = 128.
            byte = byte * 16 + d;
        }
        v[i] = byte;
    }
    out = {v[0] / 255.0f, v[1] / 255.0f, v[2] / 255.0f, v[3] / 255.0f};
    return true;
}

void pushRun(std::vector<TextRun>& runs, std::string text, Color c) {
    // Tags with nothing between them leave no run, and neighbours of equal colour merge into one.
    if (text.empty()) return;
    if (!runs.empty() && runs.back().color == c)
        runs.back().text += text;
    else
        runs.push_back({std::move(text), c});
}

}  // namespace

std::vector<TextRun> parseRichText(const std::string& text, Color base) {
    std::vector<TextRun> runs;
    // The base colour is never popped: a closing tag with none open stays as text.
    std::vector<Color> stack{base};
    std::string pending;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text.compare(i, 8, "<color=#") == 0) {
            std::size_t close = text.find('>', i);
            Color c;
            if (close != std::string::npos && parseHexColor(std::string_view(text).substr(i + 8, close - i - 8), c)) {
                // The text gathered so far belongs to the colour before this tag, so it is flushed
                // before the push.
                pushRun(runs, std::move(pending), stack.back());
                // A moved-from string has no specified content; clearing makes it usable again.
                pending.clear();
                stack.push_back(c);
                i = close + 1;
                continue;
            }
        } else if (text.compare(i, 8, "</color>") == 0 && stack.size() > 1) {
            pushRun(runs, std::move(pending), stack.back());
            pending.clear();
            stack.pop_back();
            i += 8;
            continue;
        }
        pending += text[i++];
    }
    // A tag left open colours everything up to the end.
    pushRun(runs, std::move(pending), stack.back());
    return runs;
}

std::vector<TextRun> Text::runs() const {
    if (!richText) return text.empty() ? std::vector<TextRun>{} : std::vector<TextRun>{{text, color}};
    return parseRichText(text, color);
}

std::unique_ptr<Component> Text::clone() const {
    // A field added to Text must be copied here too, or clones get its default.
    auto copy = std::make_unique<Text>();
    copy->text = text;
    copy->fontSize = fontSize;
    copy->color = color;
    copy->align = align;
    copy->richText = richText;
    copy->minFontSize = minFontSize;
    return copy;
}

}  // namespace engine
