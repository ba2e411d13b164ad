#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Math.h"
#include "engine/image/Picture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "render/Affine.h"

namespace render {

// A rectangle in an object's local space by its edges.
struct LocalRect {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // left, bottom, right, top
    bool operator==(const LocalRect&) const = default;
};

// What a text item is: a label, an input field's line or its placeholder
// (with the caret after the text or at the start), or an overlay's caption
// (whose box grows to hold it, within limits).
enum class TextRole : std::uint8_t { Label, Field, Placeholder, Caption };

// One thing to draw, in drawing order: a picture (or a plain rectangle when
// it has none), or a text. Positions are local units mapped to canvas units
// (origin at the centre, y up) by `toCanvas`.
struct DrawItem {
    enum class Kind : std::uint8_t { Picture, Text };
    Kind kind = Kind::Picture;
    Affine toCanvas;
    LocalRect rect;
    engine::Color color = engine::Color::white();  // a picture's tint, a text's base colour
    float alpha = 1;                                // the group alpha above it

    engine::PicturePtr picture;  // null: a plain rectangle of `color`
    engine::FillMethod fill = engine::FillMethod::None;
    float amount = 1;
    bool clockwise = true;

    std::uint32_t textBegin = 0, textSize = 0;  // the text in the list's text store
    float fontSize = 0;
    engine::TextAlign align = engine::TextAlign::Center;
    bool richText = false;  // colour markup is read
    TextRole role = TextRole::Label;
    bool caret = false;  // a field's caret shows after its text
    bool selected = false;  // a field's text shows selected
    engine::Color boxColor = engine::Color::clear();  // a caption's box, drawn to fit its text
    float minFontSize = 0;  // above 0: one line, shrunk as far as this to fit, then cut at its rectangle
    bool clipped = false;   // drawn only inside clipRect (canvas units): it lies under a RectMask
    LocalRect clipRect;

    bool operator==(const DrawItem&) const = default;
};

// A frame's worth of drawing, read from the scene: what the renderer takes,
// the same in every form of the game. Two equal lists draw the same pixels.
struct DisplayList {
    std::vector<DrawItem> items;
    std::string texts;  // the texts of all items, one after another

    // Empties it, keeping its memory for the next frame.
    void clear();
    // Stores a text and returns the item that refers to it.
    DrawItem& addText(std::string_view text);
    // The text of an item.
    std::string_view text(const DrawItem& item) const { return {texts.data() + item.textBegin, item.textSize}; }
    bool operator==(const DisplayList&) const = default;
};

}  // namespace render
