#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/ImageData.h"
#include "platform/sdl/Affine.h"

namespace platform::sdl {

// A picture in main memory for our own blits: premultiplied ARGB8888 words
// (0xAARRGGBB, colour already multiplied by alpha), or, for a picture of one
// colour, only its coverage (a quarter of the memory, so faster to sample).
struct PremultipliedImage {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;  // empty when it is a mask
    std::vector<std::uint8_t> mask;     // coverage of `colour`; empty unless a mask
    SDL_Color colour{255, 255, 255, 255};
    // Per tile of kTile x kTile texels (rows of tilesX), 1 when all of it is
    // clear: blits skip such stretches without looking at each texel.
    static constexpr int kTile = 16;
    std::vector<std::uint8_t> clearTiles;
    int tilesX = 0;
    bool opaque = false;  // every texel fully covers

    // True when it has pixels.
    bool valid() const { return width > 0 && height > 0 && (!pixels.empty() || !mask.empty()); }
    // True when only the coverage of one colour is kept.
    bool isMask() const { return !mask.empty(); }
};

// Straight RGBA bytes as a premultiplied image; a mask when every visible pixel has one colour.
PremultipliedImage premultiply(const engine::ImageData& image);

// Half the size (rounded up), each pixel the mean of its 2 x 2 block.
PremultipliedImage halve(const PremultipliedImage& image);

// Twice the size, bilinear: for pictures drawn much larger than they are.
PremultipliedImage doubleSize(const PremultipliedImage& image);

// Resampled to width x height (bilinear from a copy at least that large, or
// box-halved first when much larger).
PremultipliedImage resample(const PremultipliedImage& image, int width, int height);

// Draws the image through an affine map from texel space (x right, y down,
// texel (i, j) covering [i, i+1) x [j, j+1)) to pixels of an ARGB8888 surface,
// nearest texel per pixel centre, clipped to the surface's clip rectangle,
// tinted by mod and blended over what is there; only the texels in `part`
// when it is given (fills). Exact integer blending, so the same input gives
// the same pixels everywhere.
void blitAffine(SDL_Surface* target, const PremultipliedImage& image, const Affine& texelToPixel,
                SDL_Color mod, SDL_Rect part = {0, 0, -1, -1});

// Draws the part `from` of the image 1:1 with its top left at pixel (x, y) of
// an ARGB8888 surface, clipped to its clip rectangle, tinted by mod and blended
// over what is there (the same blending as blitAffine).
void blitUpright(SDL_Surface* target, const PremultipliedImage& image, SDL_Rect from, int x, int y,
                 SDL_Color mod);

}  // namespace platform::sdl
