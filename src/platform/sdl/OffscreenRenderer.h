#pragma once

#include <SDL.h>

#include <memory>

#include "engine/ImageData.h"
#include "platform/sdl/SceneRenderer.h"

namespace engine {
class Engine;
}

namespace platform::sdl {

// A software renderer on a surface of a fixed size, kept between frames so
// that its texture and font caches are reused (benchmarks, repeated captures).
class OffscreenRenderer {
public:
    OffscreenRenderer(int width = 800, int height = 1280);
    OffscreenRenderer(const OffscreenRenderer&) = delete;
    OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;
    ~OffscreenRenderer();

    // False when the surface or the renderer could not be made.
    bool valid() const { return renderer_ != nullptr; }
    // Draws the engine's current frame and returns its RGBA pixels.
    engine::ImageData render(engine::Engine& engine);

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SceneRenderer> scene_;
};

}  // namespace platform::sdl
