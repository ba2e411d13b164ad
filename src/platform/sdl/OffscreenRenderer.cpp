/*
 * Draws engine frames into a surface in main memory and hands them back as RGBA bytes. The
 * constructor makes the surface, a software renderer on it and a SceneRenderer that knows both;
 * each render then draws, presents and converts the surface's pixels.
 */
#include "platform/sdl/OffscreenRenderer.h"

#include <cstdint>
#include <cstring>
#include <vector>
#include <string>

#include "engine/Log.h"

namespace platform::sdl {

namespace {

// ARGB8888 words to RGBA bytes: red and blue swap places in each word (SDL's
// general converter is several times slower).
void toRgba(const SDL_Surface* s, std::uint8_t* out) {
    std::vector<std::uint32_t> line(static_cast<std::size_t>(s->w));
    for (int y = 0; y < s->h; ++y) {
        // Rows are found by pitch, since a surface row may be longer than its visible pixels; the
        // output is packed without gaps.
        const auto* row = static_cast<const std::uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch;
        std::memcpy(line.data(), row, line.size() * 4);
        // For example 0xFF112233 becomes 0xFF332211, which a little-endian machine stores as the
        // bytes 11 22 33 FF.
        for (std::uint32_t& p : line) p = (p & 0xFF00FF00u) | ((p >> 16) & 0xFFu) | ((p & 0xFFu) << 16);
        std::memcpy(out, line.data(), line.size() * 4);
        out += line.size() * 4;
    }
}

}  // namespace

OffscreenRenderer::OffscreenRenderer(int width, int height) {
    if (width <= 0 || height <= 0) return;
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
    // Also reached when the surface failed. A surface made without a renderer stays in surface_
    // for the destructor to free.
    if (!renderer_) {
        engine::Log::error(std::string("render: no offscreen renderer: ") + SDL_GetError());
        return;
    }
    scene_ = std::make_unique<SceneRenderer>(renderer_, surface_);
}

OffscreenRenderer::~OffscreenRenderer() {
    scene_.reset();  // its textures belong to the renderer
    // The renderer draws into the surface, so it goes first.
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

engine::ImageData OffscreenRenderer::render(engine::Engine& engine) {
    engine::ImageData out;
    // Without a renderer the caller gets an image with no pixels.
    if (!renderer_) return out;
    scene_->draw(engine);
    SDL_RenderPresent(renderer_);
    out.width = surface_->w;
    out.height = surface_->h;
    out.rgba.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 4);
    toRgba(surface_, out.rgba.data());
    return out;
}

engine::ImageData renderOffscreen(engine::Engine& engine, int width, int height) {
    OffscreenRenderer r(width, height);
    return r.render(engine);
}

}  // namespace platform::sdl
