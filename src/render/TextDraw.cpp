/*
 * Draws text items by blitting glyph masks into the frame. draw() takes one of three paths:
 * captions that wrap inside a growing box, single lines that shrink and then end in an ellipsis,
 * or blocks wrapped at their rectangle. Each path ends in drawLines, which places lines and passes
 * their segments to drawSegment. Text is measured in pixels at size px and divided by kx or ky to
 * get back to the item's local units, so px and toPixels must match throughout one item. Paths
 * that narrow frame.clip restore it before returning.
 */
#include "render/TextDraw.h"

#include <algorithm>
#include <cmath>

#include "render/Ellipsis.h"
#include "render/Letterbox.h"
#include "render/PictureDraw.h"

namespace render {

namespace {

constexpr float kCaptionPadding = 16;       // canvas units around a caption in a visible box
constexpr float kCaptionMaxShare = 1 / 3.0f;  // of the canvas height
constexpr int kSmallestCaptionPx = 10;
// In the item's local units, so the caret scales with the text.
constexpr float kCaretWidth = 3;
// The band behind a field's selected text.
constexpr engine::Color kSelectionColor{0.62f, 0.78f, 1.0f, 1.0f};

// Rounds to nearest and can give 0 for tiny text, which draw() turns away.
int pixelSize(float fontSize, float ky) { return static_cast<int>(std::lround(fontSize * ky)); }

// Rounded down, so that a line never counts on part of a pixel: 100.9 gives 100.
int wrapWidth(const LocalRect& r, float kx) { return static_cast<int>(std::floor((r.x1 - r.x0) * kx)); }

}  // namespace

// penLocal is the segment's start on the baseline in local units, while `pen` runs from there in
// pixels.
void TextDraw::drawSegment(FrameBuffer& frame, const TextSegment& seg, int px, engine::Vec2 penLocal, float alpha,
                           const Affine& toPixels) {
    Rgba8 c = inOrder(toRgba8(seg.color, alpha), frame.order);
    if (c.a == 0) return;
    float kx = lengthX(toPixels), ky = lengthY(toPixels);
    const bool upright = toPixels.uprightOnScreen();
    engine::Vec2 origin = toPixels.apply(penLocal);  // the segment's start on the baseline
    // Rounded once for the segment, so that its glyphs share one pixel row.
    const float baseline = std::round(origin.y);
    const std::string& s = seg.text;
    float pen = 0;
    std::size_t i = 0;
    // Reads one code point ahead, because the advance depends on the following character too. Zero
    // marks the end, so a zero character in the text also ends the segment.
    char32_t cp = i < s.size() ? nextCodePoint(s.data(), s.size(), i) : 0;
    while (cp) {
        char32_t next = i < s.size() ? nextCodePoint(s.data(), s.size(), i) : 0;
        if (upright) {
            // Glyphs at the final size on whole rows, the pen to a quarter pixel.
            float x = origin.x + pen;
            // Floor, not a cast, so that x = -0.25 splits into -1 and 0.75.
            float whole = std::floor(x);
            // The upper limit matters for a tiny negative x, where x - whole can round to exactly
            // 1 and would give a step past the last.
            int sub = std::min(GlyphCache::kSubpixelSteps - 1,
                               static_cast<int>((x - whole) * GlyphCache::kSubpixelSteps));
            const Glyph& g = glyphs_.glyph(cp, px, sub);
            // A glyph without a mask draws nothing but still moves the pen.
            if (g.mask.valid())
                blitUpright(frame, g.mask, {0, 0, g.mask.width, g.mask.height}, static_cast<int>(whole) + g.x0,
                            static_cast<int>(baseline) + g.y0, c);
        } else {
            // Step 0 here, as the transform carries the pen's fraction itself.
            const Glyph& g = glyphs_.glyph(cp, px, 0);
            if (g.mask.valid()) {
                engine::Vec2 corner{penLocal.x + (pen + static_cast<float>(g.x0)) / kx,
                                    penLocal.y - static_cast<float>(g.y0) / ky};
                // Maps mask pixels to local units and then to the screen; the y scale is negative
                // because mask rows run down and local y runs up.
                blitAffine(frame, g.mask, toPixels.then(Affine{1 / kx, 0, 0, -1 / ky, corner.x, corner.y}), c);
            }
        }
        pen += glyphs_.advance(cp, next, px);
        cp = next;
    }
}

void TextDraw::drawLines(FrameBuffer& frame, const std::vector<TextLine>& lines, int px, const DrawItem& item,
                         const LocalRect& r, const Affine& toPixels) {
    float kx = lengthX(toPixels), ky = lengthY(toPixels);
    LineMetrics m = glyphs_.metrics(px);
    float lineH = static_cast<float>(m.lineHeight) / ky, ascent = static_cast<float>(m.ascent) / ky;
    // Centres the block: three lines of 20 in a rectangle from 0 to 100 start at 80. A block too
    // tall sticks out equally above and below.
    float top = (r.y0 + r.y1) / 2 + lineH * static_cast<float>(lines.size()) / 2;
    for (const TextLine& line : lines) {
        float w = static_cast<float>(line.width) / kx;
        float left = item.align == engine::TextAlign::Left    ? r.x0
                     : item.align == engine::TextAlign::Right ? r.x1 - w
                                                              : (r.x0 + r.x1 - w) / 2;
        for (const TextSegment& seg : line.segments)
            drawSegment(frame, seg, px, {left + static_cast<float>(seg.x) / kx, top - ascent}, item.alpha, toPixels);
        top -= lineH;
    }
}

// px must be the size the text was drawn at. The caret stands after the full text, held at the
// right edge when that is too long; a placeholder has no entered text, so it stands at the left.
void TextDraw::drawCaret(FrameBuffer& frame, std::string_view text, const DrawItem& item, int px,
                         const Affine& toPixels) {
    const LocalRect& r = item.rect;
    float width = item.role == TextRole::Placeholder ? 0.0f : static_cast<float>(glyphs_.measure(text, px));
    float x = std::min(r.x0 + width / lengthX(toPixels), r.x1);
    // Fields are laid out at half their height: the caret spans a little more than the font.
    float cy = (r.y0 + r.y1) / 2, half = item.fontSize * 0.55f;
    DrawItem caret;
    caret.rect = {x, cy - half, x + kCaretWidth, cy + half};
    caret.color = engine::Color::black();
    caret.alpha = item.alpha;
    drawPicture(frame, samples_, caret, toPixels);
}

void TextDraw::drawCaption(FrameBuffer& frame, std::string_view text, const DrawItem& item, const Affine& toPixels) {
    float kx = lengthX(toPixels), ky = lengthY(toPixels);
    const bool boxed = item.boxColor.a > 0;
    const float pad = boxed ? kCaptionPadding : 0;
    LocalRect box = item.rect;
    LocalRect inner{box.x0 + pad, box.y0 + pad, box.x1 - pad, box.y1 - pad};
    const float tallest = kCanvasHeight * kCaptionMaxShare;
    int px = pixelSize(item.fontSize, ky);
    const std::vector<TextLine>* lines = nullptr;
    float needed = 0;
    // Shrinks by a tenth until the text fits: 40, 36, 32, 28 and so on. The lower limit is hit
    // exactly, so the loop ends even if nothing fits.
    for (;; px = std::max(kSmallestCaptionPx, px * 9 / 10)) {
        // Points at the layout cache's result; no other layout is asked for before drawLines uses
        // it.
        lines = &layouts_.lines(text, false, item.color, px, wrapWidth(inner, kx), true);
        needed = static_cast<float>(glyphs_.metrics(px).lineHeight) / ky * static_cast<float>(lines->size()) + 2 * pad;
        // A box already taller than the share may use its full height.
        if (needed <= std::max(tallest, box.y1 - box.y0) || px == kSmallestCaptionPx) break;
    }
    // Grows upwards from its bottom edge, up to the tallest a caption may be.
    if (needed > box.y1 - box.y0) box.y1 = box.y0 + std::min(needed, std::max(tallest, box.y1 - box.y0));
    // Follows the grown box, so that drawLines centres the text in it.
    inner.y1 = box.y1 - pad;
    if (boxed) {
        DrawItem plain;
        plain.rect = box;
        plain.color = item.boxColor;
        plain.alpha = item.alpha;
        drawPicture(frame, samples_, plain, toPixels);
    }
    // What still does not fit (text far too long even at the smallest size) is cut at the box.
    const PixelRect clip = frame.clip;
    // Rounded outwards to keep partly covered edge pixels; min and max because y may flip between
    // local units and pixels.
    engine::Vec2 a = toPixels.apply({box.x0, box.y1}), b = toPixels.apply({box.x1, box.y0});
    auto lo = [](float u, float v) { return static_cast<int>(std::floor(std::min(u, v))); };
    auto hi = [](float u, float v) { return static_cast<int>(std::ceil(std::max(u, v))); };
    frame.clip = clip.intersect({lo(a.x, b.x), lo(a.y, b.y), hi(a.x, b.x) - lo(a.x, b.x), hi(a.y, b.y) - lo(a.y, b.y)});
    drawLines(frame, *lines, px, item, inner, toPixels);
    frame.clip = clip;
}

int TextDraw::oneLinePx(std::string_view text, const DrawItem& item, int px, float kx, float ky) {
    const int room = wrapWidth(item.rect, kx);
    const int width = glyphs_.measure(text, px);
    // Width grows about in step with size: 300 wide at 30 px with room for 200 gives 20 px, but
    // never below the item's minimum or 1.
    if (width > room && width > 0) px = std::max(std::max(1, pixelSize(item.minFontSize, ky)), px * room / width);
    return px;
}

void TextDraw::drawSelection(FrameBuffer& frame, std::string_view text, const DrawItem& item, int px,
                             const Affine& toPixels) {
    const LocalRect& r = item.rect;
    const float kx = lengthX(toPixels);
    // Runs before drawOneLine, so it works out the shrunk size itself from the same inputs.
    const float width = static_cast<float>(glyphs_.measure(text, oneLinePx(text, item, px, kx, lengthY(toPixels))));
    const float cy = (r.y0 + r.y1) / 2, half = item.fontSize * 0.55f;
    DrawItem band;
    band.rect = {r.x0, cy - half, std::min(r.x0 + width / kx, r.x1), cy + half};
    band.color = kSelectionColor;
    band.alpha = item.alpha;
    drawPicture(frame, samples_, band, toPixels);
}

int TextDraw::drawOneLine(FrameBuffer& frame, const DisplayList& list, const DrawItem& item, int px,
                          const Affine& toPixels) {
    const float kx = lengthX(toPixels), ky = lengthY(toPixels);
    std::string_view text = list.text(item);
    const int room = wrapWidth(item.rect, kx);
    px = oneLinePx(text, item, px, kx, ky);
    int width = glyphs_.measure(text, px);
    // Still too long at the smallest size: the line ends in an ellipsis where it is cut
    // (a plain text only: markup would be cut apart).
    if (width > room && !item.richText) {
        // text now views shortened_, which must stay unchanged until the lines are laid out. The
        // new width decides below whether a clip is needed.
        shortenWithEllipsis(glyphs_, text, room, px, shortened_);
        text = shortened_;
        width = glyphs_.measure(text, px);
    }
    // Laid out wide enough never to wrap, aligned as the item asks, and cut at its own rectangle.
    constexpr float kNoWrap = 1e5f;
    // Stretches only away from the anchored edge; centred text grows both ways about the same
    // middle, 0 to 100 becoming -49950 to 50050.
    LocalRect wide = item.rect;
    if (item.align == engine::TextAlign::Left) wide.x1 = item.rect.x0 + kNoWrap;
    else if (item.align == engine::TextAlign::Right) wide.x0 = item.rect.x1 - kNoWrap;
    else wide = {(item.rect.x0 + item.rect.x1 - kNoWrap) / 2, item.rect.y0, (item.rect.x0 + item.rect.x1 + kNoWrap) / 2, item.rect.y1};
    const auto& lines = layouts_.lines(text, item.richText, item.color, px, wrapWidth(wide, kx));
    // What goes past here is still too wide, such as rich text that was not shortened, and needs
    // the clip.
    if (width <= room) {
        drawLines(frame, lines, px, item, wide, toPixels);
        return px;
    }
    const PixelRect clip = frame.clip;
    engine::Vec2 a = toPixels.apply({item.rect.x0, item.rect.y1}), b = toPixels.apply({item.rect.x1, item.rect.y0});
    auto lo = [](float u, float v) { return static_cast<int>(std::floor(std::min(u, v))); };
    auto hi = [](float u, float v) { return static_cast<int>(std::ceil(std::max(u, v))); };
    frame.clip = clip.intersect({lo(a.x, b.x), lo(a.y, b.y), hi(a.x, b.x) - lo(a.x, b.x), hi(a.y, b.y) - lo(a.y, b.y)});
    drawLines(frame, lines, px, item, wide, toPixels);
    frame.clip = clip;
    return px;
}

void TextDraw::draw(FrameBuffer& frame, const DisplayList& list, const DrawItem& item, const Affine& toPixels) {
    if (item.alpha <= 0) return;
    float kx = lengthX(toPixels), ky = lengthY(toPixels);
    // kx and ky are divisors in everything below.
    if (kx <= 0 || ky <= 0) return;
    std::string_view text = list.text(item);
    if (item.role == TextRole::Caption) {
        drawCaption(frame, text, item, toPixels);
        return;
    }
    int px = pixelSize(item.fontSize, ky);
    if (px < 1) return;
    // Before the text, so that the glyphs lie over the band.
    if (item.selected && !text.empty()) drawSelection(frame, text, item, px, toPixels);
    if (item.minFontSize > 0 && !text.empty()) {
        // Takes the shrunk size back, or the caret would be measured at the wrong width.
        px = drawOneLine(frame, list, item, px, toPixels);
    } else if (!text.empty()) {
        drawLines(frame, layouts_.lines(text, item.richText, item.color, px, wrapWidth(item.rect, kx)), px, item,
                  item.rect, toPixels);
    }
    // Outside the text checks, so an empty field shows its caret too.
    if (item.caret) drawCaret(frame, text, item, px, toPixels);
}

}  // namespace render
