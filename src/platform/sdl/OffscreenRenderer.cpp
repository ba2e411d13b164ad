#include "platform/sdl/OffscreenRenderer.h"

#include <string>

#include "engine/Log.h"

namespace platform::sdl {

OffscreenRenderer::OffscreenRenderer(int width, int height) {
    if (width <= 0 || height <= 0) return;
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
        engine::Log::error(std::string("render: no offscreen renderer: ") + SDL_GetError());
        return;
    }
    scene_ = std::make_unique<SceneRenderer>(renderer_);
}

OffscreenRenderer::~OffscreenRenderer() {
    scene_.reset();  // its textures belong to the renderer
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

engine::ImageData OffscreenRenderer::render(engine::Engine& engine) {
    engine::ImageData out;
    if (!renderer_) return out;
    scene_->draw(engine);
    SDL_RenderPresent(renderer_);
    out.width = surface_->w;
    out.height = surface_->h;
    out.rgba.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 4);
    if (SDL_ConvertPixels(out.width, out.height, surface_->format->format, surface_->pixels, surface_->pitch,
                          SDL_PIXELFORMAT_RGBA32, out.rgba.data(), out.width * 4) != 0)
        return {};
    return out;
}

engine::ImageData renderOffscreen(engine::Engine& engine, int width, int height) {
    OffscreenRenderer r(width, height);
    return r.render(engine);
}

}  // namespace platform::sdl
