#pragma once

#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace engine {

enum class TextAlign { Left, Center, Right };

// A run of text in one colour, after the rich-text markup has been read.
struct TextRun {
    std::string text;
    Color color;
};

// A text label in its object's rectangle. With richText on, the markup
// <color=#rrggbbaa>...</color> (or #rrggbb) colours a part of it.
class Text : public Component {
public:
    std::string text;
    float fontSize = 40;
    Color color = Color::black();
    TextAlign align = TextAlign::Center;
    bool richText = true;
    // Above 0: the text stays on one line, shrunk as far as this size to fit the
    // rectangle's width, and cut at the rectangle's edge beyond that.
    float minFontSize = 0;

    // The text split into coloured runs (markup removed when richText is on).
    std::vector<TextRun> runs() const;

    std::string typeName() const override { return "Text"; }
    // A copy with the same text and style.
    std::unique_ptr<Component> clone() const override;
};

// Reads the colour markup of a text; unknown or broken tags stay as text.
std::vector<TextRun> parseRichText(const std::string& text, Color base);

}  // namespace engine
