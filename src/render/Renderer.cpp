#include "render/Renderer.h"

#include "render/Letterbox.h"
#include "render/PictureDraw.h"

namespace render {

namespace {
const Rgba8 kBars{0, 0, 0, 255};
}  // namespace

Renderer::Renderer(const Font& font) : glyphs_(font), layouts_(glyphs_), texts_(glyphs_, layouts_, samples_) {}

bool Renderer::draw(const DisplayList& list, FrameBuffer& frame, int width, int height) {
    if (drawn_ && lastFrame_ == &frame && frame.width == width && frame.height == height && list == last_)
        return false;
    frame.resize(width, height);
    PixelRect canvas = Letterbox::fit(static_cast<float>(width), static_cast<float>(height)).rect();
    canvas = canvas.intersect(frame.clip);
    frame.fill(kBars);
    frame.clip = canvas;
    samples_.beginFrame();
    layouts_.beginFrame();
    if (!canvas.empty()) {
        // Canvas units (origin at the centre, y up) onto the canvas' whole pixels.
        float sx = static_cast<float>(canvas.w) / kCanvasWidth, sy = static_cast<float>(canvas.h) / kCanvasHeight;
        Affine toPixels{sx, 0, 0, -sy, static_cast<float>(canvas.x) + static_cast<float>(canvas.w) / 2,
                        static_cast<float>(canvas.y) + static_cast<float>(canvas.h) / 2};
        for (const DrawItem& item : list.items) {
            Affine t = toPixels.then(item.toCanvas);
            if (item.kind == DrawItem::Kind::Picture)
                drawPicture(frame, samples_, item, t);
            else
                texts_.draw(frame, list, item, t);
        }
    }
    last_ = list;
    lastFrame_ = &frame;
    drawn_ = true;
    return true;
}

}  // namespace render
