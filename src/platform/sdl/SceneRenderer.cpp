#include "platform/sdl/SceneRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/GroupFader.h"
#include "engine/Image.h"
#include "engine/InputField.h"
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

void drawInputField(DrawContext& ctx, engine::Engine& engine, const engine::InputField& field, const LocalRect& r,
                    const Affine& t, float alpha) {
    float fontSize = (r.y1 - r.y0) * 0.5f;
    LocalRect inner{r.x0 + kFieldPadding, r.y0, r.x1 - kFieldPadding, r.y1};
    bool empty = field.text.empty();
    std::vector<engine::TextRun> runs{{empty ? field.placeholder : field.text,
                                       empty ? kPlaceholderColor : engine::Color::black()}};
    if (!runs[0].text.empty()) drawTextRuns(ctx, runs, fontSize, engine::TextAlign::Left, inner, t, alpha);
    // The caret blinks twice a second, on unscaled time so that a paused game still shows it.
    bool caretOn = (engine.clock().unscaledNs() / 500'000'000) % 2 == 0;
    if (!field.focused || !caretOn) return;
    float ky = std::hypot(t.c, t.d), kx = std::hypot(t.a, t.b);
    if (kx <= 0 || ky <= 0) return;
    int px = static_cast<int>(std::lround(fontSize * ky));
    float x = inner.x0 + (empty ? 0.0f : static_cast<float>(ctx.texts.measure(field.text, px)) / kx);
    x = std::min(x, inner.x1);
    float cy = (r.y0 + r.y1) / 2, half = fontSize * 0.55f;
    drawPicture(ctx, nullptr, {x, cy - half, x + 3, cy + half}, t, engine::Color::black(), alpha);
}

void drawComponents(DrawContext& ctx, engine::Engine& engine, const engine::SceneObject& obj, const Affine& t,
                    float alpha) {
    LocalRect r = localRectOf(obj);
    for (const auto& c : obj.components()) {
        if (!c->alive() || !c->enabled()) continue;
        if (auto* img = dynamic_cast<const engine::Image*>(c.get())) {
            drawPicture(ctx, img->sprite, r, t, img->color, alpha, img->fillMethod, img->fillAmount(),
                        img->fillClockwise);
        } else if (auto* text = dynamic_cast<const engine::Text*>(c.get())) {
            drawTextRuns(ctx, text->runs(), text->fontSize, text->align, r, t, alpha);
        } else if (auto* field = dynamic_cast<const engine::InputField*>(c.get())) {
            drawInputField(ctx, engine, *field, r, t, alpha);
        }
    }
}

void drawTree(DrawContext& ctx, engine::Engine& engine, const engine::SceneObject& obj, const Affine& parent,
              float parentAlpha) {
    if (!obj.activeSelf() || obj.destroyed()) return;
    float alpha = parentAlpha;
    if (auto* fader = obj.getComponent<engine::GroupFader>(); fader && fader->enabled())
        alpha *= std::clamp(fader->alpha, 0.0f, 1.0f);
    if (alpha <= 0) return;  // a faded-out group hides its whole subtree
    Affine t = parent.then(localTransform(obj));
    drawComponents(ctx, engine, obj, t, alpha);
    for (const auto& child : obj.children()) drawTree(ctx, engine, *child, t, alpha);
}

// Immediate-mode items are placed in screen pixels of the device's screen size.
void drawGui(DrawContext& ctx, engine::Engine& engine) {
    engine::Vec2 screen = engine.device().screenSize;
    if (screen.x <= 0 || screen.y <= 0) return;
    float kx = kCanvasWidth / screen.x, ky = kCanvasHeight / screen.y;
    for (const auto& item : engine.gui().items()) {
        float x0 = item.rect.x * kx - kCanvasWidth / 2, top = kCanvasHeight / 2 - item.rect.y * ky;
        LocalRect r{x0, top - item.rect.height * ky, x0 + item.rect.width * kx, top};
        float fontSize = std::min((r.y1 - r.y0) * 0.5f, 32.0f);
        if (item.isButton) drawPicture(ctx, nullptr, r, ctx.canvasToPixels, kGuiButtonColor, 1);
        drawTextRuns(ctx, {{item.label, engine::Color::white()}}, fontSize,
                     item.isButton ? engine::TextAlign::Center : engine::TextAlign::Left, r, ctx.canvasToPixels, 1);
    }
}

void drawOverlays(DrawContext& ctx, engine::Engine& engine) {
    for (const auto& [id, layer] : engine.overlays().layers())
        for (const auto& item : layer.items) {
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
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return;
    textures_->beginFrame();
    texts_->beginFrame();
    samples_->beginFrame();
    // Our own blits need the surface to be the output of this draw.
    bool drawsOnSurface = surface_ && !SDL_GetRenderTarget(renderer_) && surface_->w == w && surface_->h == h;
    SDL_Surface* own = drawsOnSurface ? surface_ : nullptr;
    DrawContext ctx{renderer_, *textures_, *texts_, *samples_, canvasToOutput(w, h), own};
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    for (engine::Scene* scene : engine.loadedScenes())
        if (scene) drawTree(ctx, engine, scene->root(), ctx.canvasToPixels, 1.0f);
    drawGui(ctx, engine);
    drawOverlays(ctx, engine);
    SDL_RenderFlush(renderer_);
}

}  // namespace platform::sdl
