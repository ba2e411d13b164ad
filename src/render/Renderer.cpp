#include "render/Renderer.h"

#include <algorithm>
#include <cmath>

#include "render/Letterbox.h"
#include "render/LetterboxBars.h"
#include "render/PictureDraw.h"

namespace render {

namespace {

const Rgba8 kBlack{0, 0, 0, 255};

// The whole pixels a rectangle of canvas units covers.
PixelRect pixelsOf(const LocalRect& r, const Affine& toPixels) {
    engine::Vec2 a = toPixels.apply({r.x0, r.y1}), b = toPixels.apply({r.x1, r.y0});
    int x0 = static_cast<int>(std::lround(std::min(a.x, b.x))), y0 = static_cast<int>(std::lround(std::min(a.y, b.y)));
    int x1 = static_cast<int>(std::lround(std::max(a.x, b.x))), y1 = static_cast<int>(std::lround(std::max(a.y, b.y)));
    return {x0, y0, x1 - x0, y1 - y0};
}

// True when the item is an unclipped, unfilled upright picture or rectangle
// over all of the canvas.
bool spansCanvas(const DrawItem& item, const Affine& t, const PixelRect& canvas) {
    if (item.kind != DrawItem::Kind::Picture || item.clipped || !t.uprightOnScreen()) return false;
    if (item.fill != engine::FillMethod::None && item.amount < 1) return false;
    return pixelsOf(item.rect, t).intersect(canvas) == canvas;
}

// True when the item is an opaque picture over all of the canvas (the game's
// background): clearing under it first would be wasted, and the bars continue it.
bool coversCanvas(SampleCache& samples, const DrawItem& item, const Affine& t, const PixelRect& canvas) {
    if (!spansCanvas(item, t, canvas) || toRgba8(item.color, item.alpha).a != 255) return false;
    if (!item.picture) return true;
    engine::Vec2 tl = t.apply({item.rect.x0, item.rect.y1}), br = t.apply({item.rect.x1, item.rect.y0});
    const int w = static_cast<int>(std::lround(br.x)) - static_cast<int>(std::lround(tl.x));
    const int h = static_cast<int>(std::lround(br.y)) - static_cast<int>(std::lround(tl.y));
    const PremultipliedImage* img = samples.getExact(item.picture, w, h);
    return img && img->opaque;
}

// True when the item is a plain translucent colour over all of the canvas (a
// dialog's dimmer): the bars take its shade too.
bool shadesCanvas(const DrawItem& item, const Affine& t, const PixelRect& canvas) {
    return !item.picture && spansCanvas(item, t, canvas) && toRgba8(item.color, item.alpha).a != 0;
}

// True when the item is a translucent picture whose rectangle, turned or not, holds the whole
// canvas (the backdrop's pattern): it fades out towards bars that continue the backdrop.
bool overlaysCanvas(const DrawItem& item, const Affine& t, const PixelRect& canvas) {
    if (item.kind != DrawItem::Kind::Picture || !item.picture || item.clipped) return false;
    if (item.fill != engine::FillMethod::None && item.amount < 1) return false;
    const float det = t.a * t.d - t.b * t.c;
    if (det == 0) return false;
    auto inside = [&](float px, float py) {
        const float dx = px - t.tx, dy = py - t.ty;
        const float x = (t.d * dx - t.c * dy) / det, y = (t.a * dy - t.b * dx) / det;
        return x >= item.rect.x0 && x <= item.rect.x1 && y >= item.rect.y0 && y <= item.rect.y1;
    };
    const auto x0 = static_cast<float>(canvas.x), y0 = static_cast<float>(canvas.y);
    const auto x1 = static_cast<float>(canvas.x + canvas.w), y1 = static_cast<float>(canvas.y + canvas.h);
    return inside(x0, y0) && inside(x1, y0) && inside(x0, y1) && inside(x1, y1);
}

// How far into the canvas, in canvas units, such a layer fades in from a bar.
constexpr float kBarFadeUnits = 64;

}  // namespace

Renderer::Renderer(const Font& font) : glyphs_(font), layouts_(glyphs_), texts_(glyphs_, layouts_, samples_) {}

bool Renderer::draw(const DisplayList& list, FrameBuffer& frame, int width, int height) {
    if (drawn_ && lastFrame_ == &frame && frame.width == width && frame.height == height &&
        frame.order == lastOrder_ && list == last_)
        return false;
    frame.resize(width, height);
    const PixelRect outer = frame.clip;
    PixelRect canvas = Letterbox::fit(static_cast<float>(width), static_cast<float>(height)).rect();
    canvas = canvas.intersect(outer);
    samples_.beginFrame(frame.order);
    layouts_.beginFrame();
    // Canvas units (origin at the centre, y up) onto the canvas' whole pixels.
    float sx = static_cast<float>(canvas.w) / kCanvasWidth, sy = static_cast<float>(canvas.h) / kCanvasHeight;
    Affine toPixels{sx, 0, 0, -sy, static_cast<float>(canvas.x) + static_cast<float>(canvas.w) / 2,
                    static_cast<float>(canvas.y) + static_cast<float>(canvas.h) / 2};
    if (canvas.empty() || list.items.empty() ||
        !coversCanvas(samples_, list.items.front(), toPixels.then(list.items.front().toCanvas), canvas)) {
        shadeBars(frame, outer, canvas, kBlack);
        fillRect(frame, canvas, kBlack);
    }
    frame.clip = canvas;
    const int fadeWidth = static_cast<int>(std::lround(kBarFadeUnits * sx));
    bool barsContinueBackdrop = false;
    if (!canvas.empty()) {
        for (const DrawItem& item : list.items) {
            Affine t = toPixels.then(item.toCanvas);
            const PixelRect whole = frame.clip;
            if (item.clipped) frame.clip = whole.intersect(pixelsOf(item.clipRect, toPixels));
            const bool fades = barsContinueBackdrop && overlaysCanvas(item, t, canvas) &&
                               !coversCanvas(samples_, item, t, canvas);
            if (fades) barFade_.keep(frame, outer, canvas, fadeWidth);
            if (item.kind == DrawItem::Kind::Picture)
                drawPicture(frame, samples_, item, t);
            else
                texts_.draw(frame, list, item, t);
            if (fades) barFade_.fade(frame);
            frame.clip = whole;
            if (coversCanvas(samples_, item, t, canvas)) {
                extendEdges(frame, outer, canvas);
                barsContinueBackdrop = !(canvas == outer);
            } else if (shadesCanvas(item, t, canvas))
                shadeBars(frame, outer, canvas, inOrder(toRgba8(item.color, item.alpha), frame.order));
        }
    }
    last_ = list;
    lastFrame_ = &frame;
    lastOrder_ = frame.order;
    drawn_ = true;
    return true;
}

}  // namespace render
