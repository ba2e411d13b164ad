#include "platform/sdl/Draw.h"

#include <algorithm>
#include <cmath>

#include "engine/SceneObject.h"
#include "platform/sdl/PixelBlit.h"
#include "platform/sdl/SampleCache.h"
#include "platform/sdl/TextCache.h"
#include "platform/sdl/TextLayout.h"
#include "platform/sdl/TextureCache.h"

namespace platform::sdl {

namespace {

float lengthX(const Affine& t) { return std::hypot(t.a, t.b); }
float lengthY(const Affine& t) { return std::hypot(t.c, t.d); }

// Draws a fan of triangles around the first vertex, one call per triangle:
// SDL's software path joins two triangles of one call that it takes for a
// rectangle into a single blit, and for turned quads it maps the texture wrong.
void drawFan(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Vertex* verts, int n) {
    for (int i = 1; i + 1 < n; ++i) {
        int tri[3] = {0, i, i + 1};
        SDL_RenderGeometry(renderer, texture, verts, n, tri, 3);
    }
}

// Draws a textured (or plain) quad given by its local corners and texture
// coordinates; exact for any turn and scale.
void drawPolygon(SDL_Renderer* renderer, SDL_Texture* texture, const std::vector<engine::Vec2>& poly,
                 const LocalRect& r, const Affine& toPixels, SDL_Color color) {
    if (poly.size() < 3) return;
    SDL_Vertex verts[8];
    int n = static_cast<int>(poly.size() < 8 ? poly.size() : 8);
    float w = r.x1 - r.x0, h = r.y1 - r.y0;
    for (int i = 0; i < n; ++i) {
        const engine::Vec2& p = poly[static_cast<std::size_t>(i)];
        engine::Vec2 q = toPixels.apply(p);
        verts[i].position = {q.x, q.y};
        verts[i].color = color;
        verts[i].tex_coord = {w != 0 ? (p.x - r.x0) / w : 0, h != 0 ? (r.y1 - p.y) / h : 0};
    }
    drawFan(renderer, texture, verts, n);
}

}  // namespace

LocalRect localRectOf(const engine::SceneObject& obj) {
    float x0 = -obj.pivot.x * obj.size.x, y0 = -obj.pivot.y * obj.size.y;
    return {x0, y0, x0 + obj.size.x, y0 + obj.size.y};
}

namespace {

// An upright picture or rectangle snapped to whole pixels, with vertical and
// horizontal fills cut as whole rows and columns: the renderer's fast blits.
void drawUpright(DrawContext& ctx, const engine::PicturePtr& picture, const LocalRect& r, const Affine& toPixels,
                 SDL_Color c, engine::FillMethod fill, float amount) {
    engine::Vec2 tl = toPixels.apply({r.x0, r.y1}), br = toPixels.apply({r.x1, r.y0});
    int x0 = static_cast<int>(std::lround(tl.x)), y0 = static_cast<int>(std::lround(tl.y));
    int w = static_cast<int>(std::lround(br.x)) - x0, h = static_cast<int>(std::lround(br.y)) - y0;
    if (w <= 0 || h <= 0) return;
    SDL_Rect src{0, 0, w, h};
    if (amount < 1.0f && fill == engine::FillMethod::Vertical) {
        src.y = static_cast<int>(std::lround(static_cast<float>(h) * (1.0f - amount)));
        src.h = h - src.y;
    } else if (amount < 1.0f && fill == engine::FillMethod::Horizontal) {
        src.w = static_cast<int>(std::lround(static_cast<float>(w) * amount));
    }
    if (src.w <= 0 || src.h <= 0) return;
    SDL_Rect dst{x0 + src.x, y0 + src.y, src.w, src.h};
    if (!picture) {
        SDL_SetRenderDrawBlendMode(ctx.renderer, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(ctx.renderer, c.r, c.g, c.b, c.a);
        SDL_RenderFillRect(ctx.renderer, &dst);
        return;
    }
    if (ctx.surface) {
        const PremultipliedImage* img = ctx.samples.getExact(picture, w, h);
        if (!img) return;
        SDL_RenderFlush(ctx.renderer);
        blitUpright(ctx.surface, *img, src, dst.x, dst.y, c);
        return;
    }
    TextureLevel t = ctx.textures.getExact(picture, w, h);
    if (!t.texture) return;
    SDL_SetTextureBlendMode(t.texture, t.opaque && c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(t.texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(t.texture, c.a);
    SDL_RenderCopy(ctx.renderer, t.texture, &src, &dst);
}

// A turned picture on our own surface, whole or cut by a vertical or
// horizontal fill: our blit samples a copy of about the drawn size and touches
// only the pixels it covers, where SDL's would turn the whole picture, scaled
// to the drawn size, into a scratch surface each time.
void drawTurnedOnSurface(DrawContext& ctx, const engine::PicturePtr& picture, const LocalRect& r,
                         const Affine& toPixels, SDL_Color c, engine::FillMethod fill, float amount) {
    float wPx = std::abs(r.x1 - r.x0) * lengthX(toPixels), hPx = std::abs(r.y1 - r.y0) * lengthY(toPixels);
    const PremultipliedImage* img = ctx.samples.get(picture, wPx, hPx);
    if (!img) return;
    float sx = (r.x1 - r.x0) / static_cast<float>(img->width), sy = (r.y1 - r.y0) / static_cast<float>(img->height);
    engine::Vec2 origin = toPixels.apply({r.x0, r.y1});  // the texture's top left
    Affine texelToPixel{toPixels.a * sx, toPixels.b * sx, -toPixels.c * sy, -toPixels.d * sy, origin.x, origin.y};
    SDL_Rect part{0, 0, img->width, img->height};
    if (fill == engine::FillMethod::Vertical) {
        part.y = static_cast<int>(std::lround(static_cast<float>(img->height) * (1.0f - amount)));
        part.h = img->height - part.y;
    } else if (fill == engine::FillMethod::Horizontal) {
        part.w = static_cast<int>(std::lround(static_cast<float>(img->width) * amount));
    }
    if (part.w <= 0 || part.h <= 0) return;
    SDL_RenderFlush(ctx.renderer);
    blitAffine(ctx.surface, *img, texelToPixel, c, part);
}

// A whole picture turned without skew: one rotated blit (hardware renderers
// sample linearly, so a level near the drawn size is enough for them).
void drawTurned(DrawContext& ctx, const engine::PicturePtr& picture, const LocalRect& r, const Affine& toPixels,
                SDL_Color c) {
    float lu = lengthX(toPixels), lv = lengthY(toPixels);
    float wPx = std::abs(r.x1 - r.x0) * lu, hPx = std::abs(r.y1 - r.y0) * lv;
    if (wPx < 0.5f || hPx < 0.5f) return;
    // Software renderers sample the nearest texel: give them the picture at the drawn size.
    if (!ctx.textures.smooth()) {
        wPx = std::round(wPx);
        hPx = std::round(hPx);
    }
    TextureLevel t = ctx.textures.smooth()
                         ? ctx.textures.get(picture, wPx, hPx)
                         : ctx.textures.getExact(picture, static_cast<int>(wPx), static_cast<int>(hPx));
    if (!t.texture) return;
    float angle = std::atan2(toPixels.b, toPixels.a);
    // The local up axis should point to (sin, -cos) of the angle on screen; the other way is a mirror.
    bool mirrored = toPixels.c * std::sin(angle) - toPixels.d * std::cos(angle) < 0;
    engine::Vec2 centre = toPixels.apply({(r.x0 + r.x1) / 2, (r.y0 + r.y1) / 2});
    SDL_FRect dst{centre.x - wPx / 2, centre.y - hPx / 2, wPx, hPx};
    SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(t.texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(t.texture, c.a);
    SDL_RenderCopyExF(ctx.renderer, t.texture, nullptr, &dst, angle * 180.0 / 3.14159265358979323846, nullptr,
                      mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
}

// An upright radial fill: whole quarters (each exactly a 90 degree sector) as
// blits of parts of the picture, the one partly swept quarter as triangles.
void drawRadialUpright(DrawContext& ctx, const engine::PicturePtr& picture, const LocalRect& r,
                       const Affine& toPixels, SDL_Color c, float amount, bool clockwise) {
    engine::Vec2 tl = toPixels.apply({r.x0, r.y1}), br = toPixels.apply({r.x1, r.y0});
    int x0 = static_cast<int>(std::lround(tl.x)), y0 = static_cast<int>(std::lround(tl.y));
    int x1 = static_cast<int>(std::lround(br.x)), y1 = static_cast<int>(std::lround(br.y));
    int w = x1 - x0, h = y1 - y0;
    if (w <= 0 || h <= 0) return;
    int mx = x0 + w / 2, my = y0 + h / 2;
    // Quarters in sweep order, as pixel rectangles (clockwise on screen: top right first).
    SDL_Rect right[2] = {{mx, y0, x1 - mx, my - y0}, {mx, my, x1 - mx, y1 - my}};
    SDL_Rect left[2] = {{x0, my, mx - x0, y1 - my}, {x0, y0, mx - x0, my - y0}};
    SDL_Rect quarters[4] = {right[0], right[1], left[0], left[1]};
    if (!clockwise) {
        SDL_Rect ccw[4] = {left[1], left[0], right[1], right[0]};
        std::copy(ccw, ccw + 4, quarters);
    }
    SDL_Texture* tex = nullptr;
    if (picture) {
        TextureLevel t = ctx.textures.getExact(picture, w, h);
        if (!(tex = t.texture)) return;
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(tex, c.a);
    } else {
        SDL_SetRenderDrawBlendMode(ctx.renderer, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(ctx.renderer, c.r, c.g, c.b, c.a);
    }
    int whole = std::clamp(static_cast<int>(amount * 4), 0, 4);
    for (int q = 0; q < whole; ++q) {
        const SDL_Rect& d = quarters[q];
        if (d.w <= 0 || d.h <= 0) continue;
        SDL_Rect src{d.x - x0, d.y - y0, d.w, d.h};
        if (tex)
            SDL_RenderCopy(ctx.renderer, tex, &src, &d);
        else
            SDL_RenderFillRect(ctx.renderer, &d);
    }
    if (whole == 4) return;
    // The partly swept quarter, in pixel space around the centre.
    const float pi = 3.14159265358979323846f;
    float cx = static_cast<float>(mx), cy = static_cast<float>(my);
    float sweep = amount * 2 * pi;
    float side = clockwise ? 1.0f : -1.0f;
    auto along = [&](float angle) {  // where a ray at that clockwise angle from up meets the border
        float dx = side * std::sin(angle), dy = -std::cos(angle);
        float hw = dx > 0 ? static_cast<float>(x1) - cx : cx - static_cast<float>(x0);
        float hh = dy > 0 ? static_cast<float>(y1) - cy : cy - static_cast<float>(y0);
        float tx = std::abs(dx) > 1e-6f ? hw / std::abs(dx) : 1e30f, ty = std::abs(dy) > 1e-6f ? hh / std::abs(dy) : 1e30f;
        float k = std::min(tx, ty);
        return engine::Vec2{cx + dx * k, cy + dy * k};
    };
    const SDL_Rect& qr = quarters[whole];
    // The quarter's outer corner, and whether the sweep has passed it.
    float kxp = static_cast<float>(qr.x == mx ? x1 : x0), kyp = static_cast<float>(qr.y == my ? y1 : y0);
    float cornerAngle = std::atan2(side * (kxp - cx), cy - kyp);
    if (cornerAngle < 0) cornerAngle += 2 * pi;
    // Where the quarter starts, exactly (no rounding off a border line).
    float outX = clockwise ? static_cast<float>(x1) : static_cast<float>(x0);
    float inX = clockwise ? static_cast<float>(x0) : static_cast<float>(x1);
    const engine::Vec2 starts[4] = {{cx, static_cast<float>(y0)}, {outX, cy}, {cx, static_cast<float>(y1)}, {inX, cy}};
    std::vector<engine::Vec2> poly{{cx, cy}, starts[whole]};
    if (cornerAngle < sweep) poly.push_back({kxp, kyp});
    poly.push_back(along(sweep));
    SDL_Vertex verts[4];
    int n = static_cast<int>(poly.size());
    for (int i = 0; i < n; ++i) {
        const engine::Vec2& p = poly[static_cast<std::size_t>(i)];
        verts[i] = {{p.x, p.y}, c,
                    {(p.x - static_cast<float>(x0)) / static_cast<float>(w), (p.y - static_cast<float>(y0)) / static_cast<float>(h)}};
    }
    if (tex) {
        SDL_SetTextureColorMod(tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(tex, 255);
    }
    drawFan(ctx.renderer, tex, verts, n);
}

// True when the transform keeps right angles (turn and scale, no skew).
bool withoutSkew(const Affine& t) {
    float dot = t.a * t.c + t.b * t.d;
    return std::abs(dot) <= 1e-4f * (t.a * t.a + t.b * t.b + t.c * t.c + t.d * t.d);
}

}  // namespace

void drawPicture(DrawContext& ctx, const engine::PicturePtr& picture, const LocalRect& r, const Affine& toPixels,
                 engine::Color color, float alpha, engine::FillMethod fill, float amount, bool clockwise) {
    SDL_Color c = toSdlColor(color, alpha);
    if (c.a == 0) return;
    if (toPixels.uprightOnScreen()) {
        if (fill == engine::FillMethod::Radial360 && amount < 1.0f) {
            if (amount > 0) drawRadialUpright(ctx, picture, r, toPixels, c, amount, clockwise);
        } else {
            drawUpright(ctx, picture, r, toPixels, c, fill, amount);
        }
        return;
    }
    bool whole = fill == engine::FillMethod::None || amount >= 1.0f;
    bool straightCut = fill == engine::FillMethod::Vertical || fill == engine::FillMethod::Horizontal;
    if (picture && ctx.surface && (whole || straightCut)) {
        drawTurnedOnSurface(ctx, picture, r, toPixels, c, whole ? engine::FillMethod::None : fill, amount);
        return;
    }
    if (picture && whole && withoutSkew(toPixels)) {
        drawTurned(ctx, picture, r, toPixels, c);
        return;
    }
    std::vector<engine::Vec2> poly = fillPolygon(r, fill, amount, clockwise);
    if (poly.empty()) return;
    SDL_Texture* tex = nullptr;
    if (picture) {
        float wPx = std::abs(r.x1 - r.x0) * lengthX(toPixels), hPx = std::abs(r.y1 - r.y0) * lengthY(toPixels);
        TextureLevel t = ctx.textures.get(picture, wPx, hPx);
        if (!(tex = t.texture)) return;
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(tex, 255);
    } else {
        SDL_SetRenderDrawBlendMode(ctx.renderer, SDL_BLENDMODE_BLEND);
    }
    drawPolygon(ctx.renderer, tex, poly, r, toPixels, c);
}

void drawTextRuns(DrawContext& ctx, const std::vector<engine::TextRun>& runs, float fontSize, engine::TextAlign align,
                  const LocalRect& r, const Affine& toPixels, float alpha) {
    if (runs.empty() || alpha <= 0) return;
    float kx = lengthX(toPixels), ky = lengthY(toPixels);
    if (kx <= 0 || ky <= 0) return;
    int px = static_cast<int>(std::lround(fontSize * ky));
    if (px < 1) return;
    int maxWidth = static_cast<int>(std::floor((r.x1 - r.x0) * kx));
    auto lines = layoutText(runs, maxWidth, [&](const std::string& s) { return ctx.texts.measure(s, px); });
    float lineH = static_cast<float>(ctx.texts.lineHeight(px)) / ky;
    float top = (r.y0 + r.y1) / 2 + lineH * static_cast<float>(lines.size()) / 2;
    bool upright = toPixels.uprightOnScreen();
    for (const TextLine& line : lines) {
        float w = static_cast<float>(line.width) / kx;
        float left = align == engine::TextAlign::Left    ? r.x0
                     : align == engine::TextAlign::Right ? r.x1 - w
                                                         : (r.x0 + r.x1 - w) / 2;
        for (const TextSegment& seg : line.segments) {
            SDL_Color c = toSdlColor(seg.color, alpha);
            if (c.a == 0) continue;
            TextTexture t = ctx.texts.get(seg.text, px, c);
            if (!t.texture) continue;
            SDL_SetTextureAlphaMod(t.texture, c.a);
            LocalRect q{left + static_cast<float>(seg.x) / kx, top - static_cast<float>(t.height) / ky,
                        left + static_cast<float>(seg.x + t.width) / kx, top};
            if (upright) {
                // Glyphs were rendered at the final size: blit them 1:1 on whole pixels.
                engine::Vec2 tl = toPixels.apply({q.x0, q.y1});
                SDL_Rect dst{static_cast<int>(std::lround(tl.x)), static_cast<int>(std::lround(tl.y)), t.width,
                             t.height};
                SDL_RenderCopy(ctx.renderer, t.texture, nullptr, &dst);
            } else {
                SDL_SetTextureAlphaMod(t.texture, 255);
                drawPolygon(ctx.renderer, t.texture, fillPolygon(q, engine::FillMethod::None, 1, true), q, toPixels,
                            {255, 255, 255, c.a});
            }
        }
        top -= lineH;
    }
}

}  // namespace platform::sdl
