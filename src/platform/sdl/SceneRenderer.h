#pragma once

#include <SDL.h>

#include <memory>

#include "engine/ImageData.h"

namespace engine {
class Engine;
}

namespace platform::sdl {

class TextureCache;
class TextCache;
class SampleCache;

// Draws the loaded scenes (active scene, then the kept one), then the
// immediate-mode interface items, then the overlay layers, into the current
// render target of an SDL renderer. The design canvas (800 x 1280, origin at
// the centre, y up) is stretched over the whole output.
class SceneRenderer {
public:
    // `surface` is what a software renderer draws into, when the caller made
    // it: large turned pictures are then drawn by our own blits, much faster.
    explicit SceneRenderer(SDL_Renderer* renderer, SDL_Surface* surface = nullptr);
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;
    ~SceneRenderer();

    // Clears the output and draws one frame of the engine's scenes.
    void draw(engine::Engine& engine);

private:
    SDL_Renderer* renderer_;
    SDL_Surface* surface_;
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<TextCache> texts_;
    std::unique_ptr<SampleCache> samples_;
};

// Renders the current frame with SDL's software renderer into a surface of
// width x height pixels (no window needed; works with SDL_VIDEODRIVER=dummy)
// and returns its RGBA pixels; an invalid image when rendering failed.
engine::ImageData renderOffscreen(engine::Engine& engine, int width = 800, int height = 1280);

}  // namespace platform::sdl
