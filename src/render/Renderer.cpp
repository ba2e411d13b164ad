#include "render/Renderer.h"

#include <algorithm>
#include <cmath>

#include "render/Letterbox.h"
#include "render/PictureDraw.h"

namespace render {

namespace {

const Rgba8 kBlack{0, 0, 0, 255};

// True when the item is an opaque upright picture or rectangle over all of the
// canvas (the game's background): clearing under it first would be wasted.
// The whole pixels a rectangle of canvas units covers.
PixelRect pixelsOf(const LocalRect& r, const Affine& toPixels) {
    engine::Vec2 a = toPixels.apply({r.x0, r.y1}), b = toPixels.apply({r.x1, r.y0});
    int x0 = static_cast<int>(std::lround(std::min(a.x, b.x))), y0 = static_cast<int>(std::lround(std::min(a.y, b.y)));
    int x1 = static_cast<int>(std::lround(std::max(a.x, b.x))), y1 = static_cast<int>(std::lround(std::max(a.y, b.y)));
    return {x0, y0, x1 - x0, y1 - y0};
}

bool coversCanvas(SampleCache& samples, const DrawItem& item, const Affine& t, const PixelRect& canvas) {
    if (item.kind != DrawItem::Kind::Picture || !t.uprightOnScreen()) return false;
    if ((item.fill != engine::FillMethod::None && item.amount < 1) || toRgba8(item.color, item.alpha).a != 255)
        return false;
    engine::Vec2 tl = t.apply({item.rect.x0, item.rect.y1}), br = t.apply({item.rect.x1, item.rect.y0});
    PixelRect r{static_cast<int>(std::lround(tl.x)), static_cast<int>(std::lround(tl.y)), 0, 0};
    r.w = static_cast<int>(std::lround(br.x)) - r.x;
    r.h = static_cast<int>(std::lround(br.y)) - r.y;
    if (!(r.intersect(canvas) == canvas)) return false;
    if (!item.picture) return true;
    const PremultipliedImage* img = samples.getExact(item.picture, r.w, r.h);
    return img && img->opaque;
}

// Blacks out the frame around the canvas.
void fillBars(FrameBuffer& frame, const PixelRect& canvas) {
    fillRect(frame, {0, 0, frame.width, canvas.y}, kBlack);
    fillRect(frame, {0, canvas.y + canvas.h, frame.width, frame.height - canvas.y - canvas.h}, kBlack);
    fillRect(frame, {0, canvas.y, canvas.x, canvas.h}, kBlack);
    fillRect(frame, {canvas.x + canvas.w, canvas.y, frame.width - canvas.x - canvas.w, canvas.h}, kBlack);
}

}  // namespace

Renderer::Renderer(const Font& font) : glyphs_(font), layouts_(glyphs_), texts_(glyphs_, layouts_, samples_) {}

bool Renderer::draw(const DisplayList& list, FrameBuffer& frame, int width, int height) {
    if (drawn_ && lastFrame_ == &frame && frame.width == width && frame.height == height &&
        frame.order == lastOrder_ && list == last_)
        return false;
    frame.resize(width, height);
    PixelRect canvas = Letterbox::fit(static_cast<float>(width), static_cast<float>(height)).rect();
    canvas = canvas.intersect(frame.clip);
    fillBars(frame, canvas);
    frame.clip = canvas;
    samples_.beginFrame(frame.order);
    layouts_.beginFrame();
    if (!canvas.empty()) {
        // Canvas units (origin at the centre, y up) onto the canvas' whole pixels.
        float sx = static_cast<float>(canvas.w) / kCanvasWidth, sy = static_cast<float>(canvas.h) / kCanvasHeight;
        Affine toPixels{sx, 0, 0, -sy, static_cast<float>(canvas.x) + static_cast<float>(canvas.w) / 2,
                        static_cast<float>(canvas.y) + static_cast<float>(canvas.h) / 2};
        if (list.items.empty() || !coversCanvas(samples_, list.items.front(), toPixels.then(list.items.front().toCanvas), canvas))
            fillRect(frame, canvas, kBlack);
        for (const DrawItem& item : list.items) {
            Affine t = toPixels.then(item.toCanvas);
            const PixelRect whole = frame.clip;
            if (item.clipped) frame.clip = whole.intersect(pixelsOf(item.clipRect, toPixels));
            if (item.kind == DrawItem::Kind::Picture)
                drawPicture(frame, samples_, item, t);
            else
                texts_.draw(frame, list, item, t);
            frame.clip = whole;
        }
    }
    last_ = list;
    lastFrame_ = &frame;
    lastOrder_ = frame.order;
    drawn_ = true;
    return true;
}

}  // namespace render
