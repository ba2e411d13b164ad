/*
 * Draws one whole frame of the engine: the object trees of the loaded scenes, then the
 * immediate-mode items, then the overlays, so later groups cover earlier ones. SceneRenderer owns
 * the caches and passes them down in a DrawContext built anew for each frame. The walk through a
 * tree carries the transform, the alpha and the clip rectangle from parent to child. The clip is
 * state shared with the renderer and the surface, so whoever narrows it must put the caller's clip
 * back before returning.
 */
#include "platform/sdl/SceneRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/GroupFader.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/RectMask.h"
#include "engine/Text.h"
#include "platform/sdl/Draw.h"
#include "platform/sdl/SampleCache.h"
#include "platform/sdl/TextCache.h"
#include "platform/sdl/TextureCache.h"

namespace platform::sdl {

namespace {

constexpr float kFieldPadding = 12;
const engine::Color kPlaceholderColor{0.5f, 0.5f, 0.5f, 1.0f};
const engine::Color kGuiButtonColor{0.15f, 0.15f, 0.15f, 0.85f};

void setClip(DrawContext& ctx, const SDL_Rect* clip);
SDL_Rect pixelBoundsOf(const LocalRect& r, const Affine& t);

// Text on one line: shrunk to fit the width down to minSize, laid out on a
// rectangle wide enough never to wrap, and cut to its own when it is still
// too wide. Returns the size it was drawn at.
float drawOneLine(DrawContext& ctx, const std::vector<engine::TextRun>& runs, float fontSize, float minSize,
                  engine::TextAlign align, const LocalRect& r, const Affine& t, float alpha, const SDL_Rect* clip) {
    // Output pixels per local unit along the text, including scale and rotation.
    const float kx = std::hypot(t.a, t.b);
    const float width = r.x1 - r.x0;
    std::string plain;
    for (const auto& run : runs) plain += run.text;
    float size = fontSize;
    // Text is measured at the pixel size it will be drawn at and converted back to local units. A
    // transform that flattens x to nothing counts as width 0, so the division is avoided.
    float drawn = kx > 0 ? static_cast<float>(ctx.texts.measure(plain, static_cast<int>(std::lround(size * kx)))) / kx : 0;
    if (drawn > width && drawn > 0) {
        // At size 40, text 160 wide in a width of 100 shrinks to 25. With a minimum of 30 it stops
        // there, is still 120 wide, and takes the clipped path below.
        size = std::max(minSize, size * width / drawn);
        drawn *= size / fontSize;
    }
    constexpr float kRoom = 1e5f;
    LocalRect wide = r;
    // The rectangle grows away from the anchor of the alignment, so the text keeps its left edge,
    // right edge or centre where it was in r.
    if (align == engine::TextAlign::Left) wide.x1 = r.x0 + kRoom;
    else if (align == engine::TextAlign::Right) wide.x0 = r.x1 - kRoom;
    else wide = {(r.x0 + r.x1 - kRoom) / 2, r.y0, (r.x0 + r.x1 + kRoom) / 2, r.y1};
    if (drawn <= width) {
        drawTextRuns(ctx, runs, size, align, wide, t, alpha);
        return size;
    }
    // Cut to the text's own rectangle (within any mask already in force).
    SDL_Rect own = pixelBoundsOf(r, t), cut = own;
    // Wholly outside the mask nothing is drawn, but the size is still returned because the input
    // field places its caret with it.
    if (clip && !SDL_IntersectRect(&own, clip, &cut)) return size;
    setClip(ctx, &cut);
    drawTextRuns(ctx, runs, size, align, wide, t, alpha);
    setClip(ctx, clip);
    return size;
}

// The field's text stays on its one line, shrinking to half its size for long entries.
void drawInputField(DrawContext& ctx, engine::Engine& engine, const engine::InputField& field, const LocalRect& r,
                    const Affine& t, float alpha, const SDL_Rect* clip) {
    float fontSize = (r.y1 - r.y0) * 0.5f;
    LocalRect inner{r.x0 + kFieldPadding, r.y0, r.x1 - kFieldPadding, r.y1};
    bool empty = field.text.empty();
    std::vector<engine::TextRun> runs{{empty ? field.placeholder : field.text,
                                       empty ? kPlaceholderColor : engine::Color::black()}};
    if (!runs[0].text.empty())
        fontSize = drawOneLine(ctx, runs, fontSize, fontSize * 0.5f, engine::TextAlign::Left, inner, t, alpha, clip);
    // The caret blinks twice a second, on unscaled time so that a paused game still shows it.
    bool caretOn = (engine.clock().unscaledNs() / 500'000'000) % 2 == 0;
    // The caret needs the focus and the visible half of the blink; the text above is drawn either
    // way.
    if (!field.focused || !caretOn) return;
    float ky = std::hypot(t.c, t.d), kx = std::hypot(t.a, t.b);
    if (kx <= 0 || ky <= 0) return;
    int px = static_cast<int>(std::lround(fontSize * ky));
    // The text is measured at the size it was really drawn at, after shrinking, so the caret
    // stands at its end. A placeholder does not count as typed text: the caret then waits at the
    // left edge.
    float x = inner.x0 + (empty ? 0.0f : static_cast<float>(ctx.texts.measure(field.text, px)) / kx);
    // Text too long even at half size is cut at the right edge, and the caret stays there with it.
    x = std::min(x, inner.x1);
    float cy = (r.y0 + r.y1) / 2, half = fontSize * 0.55f;
    drawPicture(ctx, nullptr, {x, cy - half, x + 3, cy + half}, t, engine::Color::black(), alpha);
}

// Draws the object's own components in their stored order, later ones over earlier ones, all in
// the same rectangle. Components of other types draw nothing here.
void drawComponents(DrawContext& ctx, engine::Engine& engine, const engine::SceneObject& obj, const Affine& t,
                    float alpha, const SDL_Rect* clip) {
    LocalRect r = localRectOf(obj);
    for (const auto& c : obj.components()) {
        if (!c->alive() || !c->enabled()) continue;
        if (auto* img = dynamic_cast<const engine::Image*>(c.get())) {
            drawPicture(ctx, img->sprite, r, t, img->color, alpha, img->fillMethod, img->fillAmount(),
                        img->fillClockwise);
        } else if (auto* text = dynamic_cast<const engine::Text*>(c.get())) {
            // A minimum size above 0 selects the shrinking single line; otherwise the text keeps
            // its size and may wrap.
            if (text->minFontSize > 0)
                drawOneLine(ctx, text->runs(), text->fontSize, text->minFontSize, text->align, r, t, alpha, clip);
            else
                drawTextRuns(ctx, text->runs(), text->fontSize, text->align, r, t, alpha);
        } else if (auto* field = dynamic_cast<const engine::InputField*>(c.get())) {
            drawInputField(ctx, engine, *field, r, t, alpha, clip);
        }
    }
}

// The pixels an object's rectangle covers (bounding box, whole pixels).
SDL_Rect pixelBounds(const engine::SceneObject& obj, const Affine& t) { return pixelBoundsOf(localRectOf(obj), t); }

// All four corners are mapped because the y flip and any rotation change which of them is leftmost
// or topmost.
SDL_Rect pixelBoundsOf(const LocalRect& r, const Affine& t) {
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (engine::Vec2 c : {engine::Vec2{r.x0, r.y0}, engine::Vec2{r.x1, r.y0}, engine::Vec2{r.x0, r.y1},
                           engine::Vec2{r.x1, r.y1}}) {
        engine::Vec2 p = t.apply(c);
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    // Edges are rounded, and the size is taken between the rounded edges: 10.4 to 20.6 gives x 10
    // and width 11. Rectangles that share an edge therefore meet without a gap or overlap.
    int ix = static_cast<int>(std::lround(x0)), iy = static_cast<int>(std::lround(y0));
    return {ix, iy, static_cast<int>(std::lround(x1)) - ix, static_cast<int>(std::lround(y1)) - iy};
}

// Cuts all later drawing to clip (none = the whole output); our own blits
// read the surface's clip rectangle, so it is set there too.
void setClip(DrawContext& ctx, const SDL_Rect* clip) {
    SDL_RenderSetClipRect(ctx.renderer, clip);
    if (ctx.surface) {
        // Commands still queued belong to the old clip, so they run before the surface's clip
        // rectangle changes.
        SDL_RenderFlush(ctx.renderer);
        SDL_SetClipRect(ctx.surface, clip);
    }
}

// Draws an object, then its children over it, depth first. An inactive or destroyed object hides
// its whole subtree.
void drawTree(DrawContext& ctx, engine::Engine& engine, const engine::SceneObject& obj, const Affine& parent,
              float parentAlpha, const SDL_Rect* clip) {
    if (!obj.activeSelf() || obj.destroyed()) return;
    float alpha = parentAlpha;
    // Nested groups multiply: 0.5 inside 0.5 leaves a quarter of the alpha.
    if (auto* fader = obj.getComponent<engine::GroupFader>(); fader && fader->enabled())
        alpha *= std::clamp(fader->alpha, 0.0f, 1.0f);
    if (alpha <= 0) return;  // a faded-out group hides its whole subtree
    Affine t = parent.then(localTransform(obj));
    const bool masks = engine::masksChildren(obj);
    SDL_Rect bounds{}, cut{};
    if (clip || masks) bounds = pixelBounds(obj, t);
    // An empty intersection counts as no overlap, so an object of zero width is skipped under a
    // mask but still visited without one.
    const bool overlaps = clip ? SDL_IntersectRect(&bounds, clip, &cut) == SDL_TRUE : true;
    // Under a mask, what lies wholly outside it is not drawn at all (long scrolled lists stay cheap).
    if (overlaps) drawComponents(ctx, engine, obj, t, alpha, clip);
    const SDL_Rect* inner = clip;
    if (masks) {
        // Children of a mask that is itself out of sight cannot show. Without a mask of its own
        // the object's children are still visited, since they may lie outside its rectangle.
        if (!overlaps) return;
        // Under an outer clip, cut already holds the intersection, so nested masks can only narrow
        // the visible area.
        if (!clip) cut = bounds;
        inner = &cut;
        setClip(ctx, inner);
    }
    for (const auto& child : obj.children()) drawTree(ctx, engine, *child, t, alpha, inner);
    // The pointers differ only if this object set its own clip.
    if (inner != clip) setClip(ctx, clip);
}

// Immediate-mode items are placed in screen pixels of the device's screen size.
void drawGui(DrawContext& ctx, engine::Engine& engine) {
    engine::Vec2 screen = engine.device().screenSize;
    if (screen.x <= 0 || screen.y <= 0) return;
    float kx = kCanvasWidth / screen.x, ky = kCanvasHeight / screen.y;
    for (const auto& item : engine.gui().items()) {
        // Screen y runs down from the top left, canvas y up from the centre. On a 400 x 640 screen
        // an item at (0, 0) sized 100 x 50 spans x -400 to -200 and y 540 to 640.
        float x0 = item.rect.x * kx - kCanvasWidth / 2, top = kCanvasHeight / 2 - item.rect.y * ky;
        LocalRect r{x0, top - item.rect.height * ky, x0 + item.rect.width * kx, top};
        // Text takes half the item's height, up to 32 units: a height of 40 gives 20, a height of
        // 100 gives 32.
        float fontSize = std::min((r.y1 - r.y0) * 0.5f, 32.0f);
        if (item.isButton) drawPicture(ctx, nullptr, r, ctx.canvasToPixels, kGuiButtonColor, 1);
        drawTextRuns(ctx, {{item.label, engine::Color::white()}}, fontSize,
                     item.isButton ? engine::TextAlign::Center : engine::TextAlign::Left, r, ctx.canvasToPixels, 1);
    }
}

void drawOverlays(DrawContext& ctx, engine::Engine& engine) {
    for (const auto& [id, layer] : engine.overlays().layers())
        for (const auto& item : layer.items) {
            // Overlay rectangles are already in canvas units, with x and y as the left and bottom
            // edges, so no conversion is needed as for the immediate-mode items.
            LocalRect r{item.rect.x, item.rect.y, item.rect.x + item.rect.width, item.rect.y + item.rect.height};
            drawPicture(ctx, nullptr, r, ctx.canvasToPixels, item.fill, 1);
            if (!item.text.empty())
                drawTextRuns(ctx, {{item.text, item.textColor}}, item.fontSize, engine::TextAlign::Center, r,
                             ctx.canvasToPixels, 1);
        }
}

}  // namespace

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, SDL_Surface* surface)
    : renderer_(renderer),
      surface_(surface),
      textures_(std::make_unique<TextureCache>(renderer)),
      texts_(std::make_unique<TextCache>(renderer)),
      samples_(std::make_unique<SampleCache>()) {}

SceneRenderer::~SceneRenderer() = default;

void SceneRenderer::draw(engine::Engine& engine) {
    int w = 0, h = 0;
    // An output of unknown or zero size skips the frame before the caches count it.
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return;
    textures_->beginFrame();
    texts_->beginFrame();
    samples_->beginFrame();
    // Our own blits need the surface to be the output of this draw.
    bool drawsOnSurface = surface_ && !SDL_GetRenderTarget(renderer_) && surface_->w == w && surface_->h == h;
    // With a render target set, or a surface of another size, the context gets no surface and
    // setClip leaves the surface alone.
    SDL_Surface* own = drawsOnSurface ? surface_ : nullptr;
    DrawContext ctx{renderer_, *textures_, *texts_, *samples_, canvasToOutput(w, h), own};
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    for (engine::Scene* scene : engine.loadedScenes())
        if (scene) drawTree(ctx, engine, scene->root(), ctx.canvasToPixels, 1.0f, nullptr);
    drawGui(ctx, engine);
    drawOverlays(ctx, engine);
    // Queued commands must reach the surface before a caller reads its pixels, as
    // OffscreenRenderer does.
    SDL_RenderFlush(renderer_);
}

}  // namespace platform::sdl
