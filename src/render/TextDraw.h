#pragma once

#include <string>
#include <string_view>

#include "render/DisplayList.h"
#include "render/FrameBuffer.h"
#include "render/GlyphCache.h"
#include "render/LayoutCache.h"
#include "render/SampleCache.h"

namespace render {

// Draws the text items of a display list: lines at '\n' and where they would
// grow wider than the rectangle, aligned across it, the block centred
// vertically; a field's caret; an overlay caption's box, grown upwards to hold
// its wrapped text (never past a third of the canvas height, the font made
// smaller when even that is not enough).
class TextDraw {
public:
    TextDraw(GlyphCache& glyphs, LayoutCache& layouts, SampleCache& samples)
        : glyphs_(glyphs), layouts_(layouts), samples_(samples) {}

    // Draws one text item; `toPixels` maps its local space to pixels.
    void draw(FrameBuffer& frame, const DisplayList& list, const DrawItem& item, const Affine& toPixels);

private:
    void drawLines(FrameBuffer& frame, const std::vector<TextLine>& lines, int px, const DrawItem& item,
                   const LocalRect& r, const Affine& toPixels);
    void drawSegment(FrameBuffer& frame, const TextSegment& seg, int px, engine::Vec2 penLocal, float alpha,
                     const Affine& toPixels);
    void drawCaption(FrameBuffer& frame, std::string_view text, const DrawItem& item, const Affine& toPixels);
    void drawCaret(FrameBuffer& frame, std::string_view text, const DrawItem& item, int px, const Affine& toPixels);
    // The band behind a field's selected text, as wide as the text drawn.
    void drawSelection(FrameBuffer& frame, std::string_view text, const DrawItem& item, int px,
                       const Affine& toPixels);
    // The pixel size a one-line item is drawn at: px, shrunk (no further than minFontSize) to fit.
    int oneLinePx(std::string_view text, const DrawItem& item, int px, float kx, float ky);
    // A text item with minFontSize: one line, shrunk to fit, ended with an ellipsis beyond
    // that; returns the pixel size drawn at.
    int drawOneLine(FrameBuffer& frame, const DisplayList& list, const DrawItem& item, int px, const Affine& toPixels);

    GlyphCache& glyphs_;
    LayoutCache& layouts_;
    SampleCache& samples_;
    std::string shortened_;  // the last line shortened to fit, kept for its storage
};

}  // namespace render
