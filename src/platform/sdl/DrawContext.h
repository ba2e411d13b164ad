#pragma once

#include <SDL.h>

#include "platform/sdl/Affine.h"

namespace platform::sdl {

class TextureCache;
class TextCache;
class SampleCache;

// Design canvas size in units (origin at the centre, y up).
inline constexpr float kCanvasWidth = 800;
inline constexpr float kCanvasHeight = 1280;

// What the drawing functions of one frame share.
struct DrawContext {
    SDL_Renderer* renderer;
    TextureCache& textures;
    TextCache& texts;
    SampleCache& samples;
    // Canvas units to output pixels (y down).
    Affine canvasToPixels;
    // The software renderer's own surface, for blits of our own (flush the
    // renderer before touching it); null on other renderers.
    SDL_Surface* surface = nullptr;
};

// The transform from canvas units onto an output of width x height pixels.
Affine canvasToOutput(int width, int height);

// An engine colour as 8-bit channels, alpha multiplied by `alpha`, clamped.
SDL_Color toSdlColor(const engine::Color& c, float alpha = 1.0f);

}  // namespace platform::sdl
