#pragma once

#include <cstdint>
#include <vector>

#include "engine/image/ImageData.h"
#include "render/Affine.h"
#include "render/FrameBuffer.h"

namespace render {

// A picture in main memory for our blits: premultiplied words in the frame
// buffer's byte order (R, G, B, A, colour already multiplied by alpha), or,
// for a picture of one colour, only its coverage (a quarter of the memory, so
// faster to sample).
struct PremultipliedImage {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;  // empty when it is a mask
    std::vector<std::uint8_t> mask;     // coverage of `colour`; empty unless a mask
    Rgba8 colour{255, 255, 255, 255};
    // Per tile of kTile x kTile texels (rows of tilesX), 1 when all of it is
    // clear: blits skip such stretches without looking at each texel.
    static constexpr int kTile = 16;
    std::vector<std::uint8_t> clearTiles;
    int tilesX = 0;
    bool opaque = false;       // every texel fully covers
    std::uint64_t serial = 0;  // unique per built image (copies share it): tells caches apart

    // True when it has pixels.
    bool valid() const { return width > 0 && height > 0 && (!pixels.empty() || !mask.empty()); }
    // True when only the coverage of one colour is kept.
    bool isMask() const { return !mask.empty(); }
};

// Straight RGBA bytes as a premultiplied image; a mask when every visible pixel has one colour.
PremultipliedImage premultiply(const engine::ImageData& image);

// A mask of width x height from coverage bytes (glyphs, plain rectangles).
PremultipliedImage maskImage(int width, int height, std::vector<std::uint8_t> coverage);

// Half the size (rounded up), each pixel the mean of its 2 x 2 block.
PremultipliedImage halve(const PremultipliedImage& image);

// Twice the size, bilinear: for pictures drawn much larger than they are.
PremultipliedImage doubleSize(const PremultipliedImage& image);

// Resampled to width x height (bilinear from a copy at least that large, or
// box-halved first when much larger).
PremultipliedImage resample(const PremultipliedImage& image, int width, int height);

// The part of a turned picture a radial fill leaves: the sector swept from
// the top of the rectangle around its centre, clockwise or not, measured in
// the picture's own local units (texels times sx, sy).
struct Sweep {
    float amount = 1;  // 0..1 of the full turn; 1 = no cut
    bool clockwise = true;
    float sx = 1, sy = 1;  // local units per texel on each axis
};

// Draws the image through an affine map from texel space (x right, y down,
// texel (i, j) covering [i, i+1) x [j, j+1)) to pixels of the frame buffer,
// sampled bilinearly with premultiplied alpha (texels outside `part` count as
// clear, so edges come out smooth), clipped to the buffer's clip rectangle,
// tinted by mod and blended over what is there; only the texels in `part`
// when it is given (fills), only the swept sector when `sweep` cuts. Exact
// integer blending, so the same input gives the same pixels everywhere.
void blitAffine(FrameBuffer& target, const PremultipliedImage& image, const Affine& texelToPixel, Rgba8 mod,
                PixelRect part = {0, 0, -1, -1}, const Sweep& sweep = {});

// Work space of blitAffineHalf, kept between frames so that drawing allocates nothing.
// The half-resolution samples are kept with what they were drawn from, so a
// frame where only other items changed does not sample the mask again.
struct HalfScratch {
    std::vector<std::uint8_t> cover;  // coverage at half resolution, row after row
    std::vector<std::uint16_t> column;
    std::uint64_t serial = 0;  // of the mask sampled into `cover`; 0 = nothing kept
    Affine map;          // texel to half pixel, as sampled
    PixelRect clip;      // the frame's clip rectangle then
    bool vector = false;  // whether the vector path sampled it
};

// Draws a mask through the affine map like blitAffine, but sampled at half
// the resolution each way and enlarged with fixed 3:1 weights: a quarter of
// the sampling work, for soft masks that cover the frame (backdrop patterns).
void blitAffineHalf(FrameBuffer& target, HalfScratch& scratch, const PremultipliedImage& mask,
                    const Affine& texelToPixel, Rgba8 mod);

// Draws the part `from` of the image 1:1 with its top left at pixel (x, y),
// clipped to the clip rectangle, tinted by mod and blended over what is there
// (the same blending as blitAffine).
void blitUpright(FrameBuffer& target, const PremultipliedImage& image, PixelRect from, int x, int y, Rgba8 mod);

// Blends one colour over a rectangle of pixels (within the clip rectangle).
void fillRect(FrameBuffer& target, PixelRect rect, Rgba8 colour);

// Whether the blits use the processor's vector instructions where it has them
// (the default). The plain path gives the same pixels; tests compare the two.
void setVectorBlits(bool on);

}  // namespace render
