/*
 * Draws one display item by turning its tint and fill amount into pixel values and choosing one of
 * three paths. Upright items are snapped to whole pixels and use copies of exactly the drawn size,
 * with a separate path for partial radial fills. Other transforms sample a copy near the drawn
 * size through an affine map. The paths share the sample cache, which supplies picture copies and
 * solid images, and they draw nothing when it returns null.
 */
#include "render/PictureDraw.h"

#include <algorithm>
#include <cmath>

namespace render {

namespace {

// Clamping comes first because a value outside 0..255 would wrap in the 8-bit cast; 0.5 becomes
// 128.
std::uint8_t channel(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

int roundPx(float v) { return static_cast<int>(std::lround(v)); }

// An upright item on whole pixels; vertical and horizontal fills cut whole rows and columns.
void drawUpright(FrameBuffer& frame, SampleCache& samples, const DrawItem& item, const Affine& toPixels, Rgba8 c,
                 float amount) {
    const LocalRect& r = item.rect;
    // Local y points up and pixel y down, so the top left corner is (x0, y1).
    engine::Vec2 tl = toPixels.apply({r.x0, r.y1}), br = toPixels.apply({r.x1, r.y0});
    int x0 = roundPx(tl.x), y0 = roundPx(tl.y);
    // The size comes from the rounded edges, so items that share an edge meet without a gap: edges
    // at 10.4 and 20.6 give x0 = 10 and w = 11, and a neighbour starting at 20.6 begins at pixel
    // 21.
    int w = roundPx(br.x) - x0, h = roundPx(br.y) - y0;
    if (w <= 0 || h <= 0) return;
    PixelRect src{0, 0, w, h};
    if (amount < 1.0f && item.fill == engine::FillMethod::Vertical) {
        // A vertical fill keeps the bottom rows: h = 40 and amount 0.25 give src.y = 30 and src.h
        // = 10.
        src.y = roundPx(static_cast<float>(h) * (1.0f - amount));
        src.h = h - src.y;
    } else if (amount < 1.0f && item.fill == engine::FillMethod::Horizontal) {
        src.w = roundPx(static_cast<float>(w) * amount);
    }
    if (src.empty()) return;
    if (!item.picture) {
        fillRect(frame, {x0 + src.x, y0 + src.y, src.w, src.h}, c);
        return;
    }
    if (const PremultipliedImage* img = samples.getExact(item.picture, w, h))
        blitUpright(frame, *img, src, x0 + src.x, y0 + src.y, c);
}

// A radial fill on an upright item: the exact-size copy, cut by the sweep.
void drawRadialUpright(FrameBuffer& frame, SampleCache& samples, const DrawItem& item, const Affine& toPixels,
                       Rgba8 c, float amount) {
    const LocalRect& r = item.rect;
    engine::Vec2 tl = toPixels.apply({r.x0, r.y1}), br = toPixels.apply({r.x1, r.y0});
    int x0 = roundPx(tl.x), y0 = roundPx(tl.y);
    int w = roundPx(br.x) - x0, h = roundPx(br.y) - y0;
    if (w <= 0 || h <= 0) return;
    const PremultipliedImage* img = item.picture ? samples.getExact(item.picture, w, h) : samples.solid(w, h);
    if (!img) return;
    // The last two values are local units per pixel, so the sweep's angle is measured in the
    // item's own space even when the two axes are scaled differently.
    Sweep sweep{amount, item.clockwise, (r.x1 - r.x0) / static_cast<float>(w), (r.y1 - r.y0) / static_cast<float>(h)};
    // The negative part size selects the whole image, and the whole-pixel shift puts texel centres
    // on pixel centres, so bilinear sampling leaves the copy unblurred.
    blitAffine(frame, *img, Affine{1, 0, 0, 1, static_cast<float>(x0), static_cast<float>(y0)}, c, {0, 0, -1, -1},
               sweep);
}

// A turned (or mirrored, or skewed) item, sampled bilinearly from a copy near the drawn size.
void drawTurned(FrameBuffer& frame, SampleCache& samples, const DrawItem& item, const Affine& toPixels, Rgba8 c,
                float amount) {
    const LocalRect& r = item.rect;
    float wPx = std::abs(r.x1 - r.x0) * lengthX(toPixels), hPx = std::abs(r.y1 - r.y0) * lengthY(toPixels);
    if (wPx < 0.5f || hPx < 0.5f) return;
    const PremultipliedImage* img = item.picture
                                        ? samples.get(item.picture, wPx, hPx)
                                        : samples.solid(std::max(1, roundPx(wPx)), std::max(1, roundPx(hPx)));
    if (!img) return;
    // A whole mask over all of the frame is a soft backdrop pattern: sampled at
    // half resolution, from the copy that suits that size.
    const float area = static_cast<float>(frame.clip.w) * static_cast<float>(frame.clip.h);
    const bool halfResolution = item.picture && img->isMask() && amount >= 1.0f && wPx * hPx >= area;
    // This replaces img, so the texel scale and part below are worked out from the smaller copy.
    if (halfResolution && !(img = samples.get(item.picture, wPx / 2, hPx / 2))) return;
    // Local units per texel use the copy's real size, which need not equal wPx by hPx: 200 units
    // over 128 texels give 1.5625.
    float sx = (r.x1 - r.x0) / static_cast<float>(img->width), sy = (r.y1 - r.y0) / static_cast<float>(img->height);
    // Texel space: x right, y down from the rectangle's top left.
    Affine texelToPixel = toPixels.then(Affine{sx, 0, 0, -sy, r.x0, r.y1});
    PixelRect part{0, 0, img->width, img->height};
    Sweep sweep;
    if (amount < 1.0f) {
        if (item.fill == engine::FillMethod::Vertical) {
            part.y = roundPx(static_cast<float>(img->height) * (1.0f - amount));
            part.h = img->height - part.y;
        } else if (item.fill == engine::FillMethod::Horizontal) {
            part.w = roundPx(static_cast<float>(img->width) * amount);
        } else if (item.fill == engine::FillMethod::Radial360) {
            sweep = {amount, item.clockwise, sx, sy};
        }
    }
    if (part.empty()) return;
    if (halfResolution) {
        // Neither part nor sweep is passed on, which loses nothing because half resolution
        // requires a full amount.
        blitAffineHalf(frame, samples.halfScratch(), *img, texelToPixel, c);
        return;
    }
    blitAffine(frame, *img, texelToPixel, c, part, sweep);
}

}  // namespace

Rgba8 toRgba8(const engine::Color& c, float alpha) {
    // Alpha is multiplied before it is clamped, so 1.5 times 0.5 still gives 0.75, stored as 191.
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a * alpha)};
}

// The local x unit vector maps to (a, b), so its length is the scale whatever the rotation.
float lengthX(const Affine& t) { return std::hypot(t.a, t.b); }
float lengthY(const Affine& t) { return std::hypot(t.c, t.d); }

void drawPicture(FrameBuffer& frame, SampleCache& samples, const DrawItem& item, const Affine& toPixels) {
    Rgba8 c = inOrder(toRgba8(item.color, item.alpha), frame.order);
    // Without a fill method the item's amount is ignored, so a leftover 0 cannot hide it.
    float amount = item.fill == engine::FillMethod::None ? 1.0f : std::clamp(item.amount, 0.0f, 1.0f);
    if (c.a == 0 || amount <= 0) return;
    if (!toPixels.uprightOnScreen())
        drawTurned(frame, samples, item, toPixels, c, amount);
    else if (item.fill == engine::FillMethod::Radial360 && amount < 1.0f)
        drawRadialUpright(frame, samples, item, toPixels, c, amount);
    else
        drawUpright(frame, samples, item, toPixels, c, amount);
}

}  // namespace render
