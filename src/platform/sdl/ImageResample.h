#pragma once

#include "engine/ImageData.h"

namespace platform::sdl {

// The image at half the size (rounded up), each pixel the alpha-weighted mean of its 2 x 2 block.
engine::ImageData halveImage(const engine::ImageData& image);

// The image resampled to width x height (bilinear, alpha-weighted so that
// clear pixels do not darken edges). Meant for scale factors between 1/2 and 2.
engine::ImageData resizeImage(const engine::ImageData& image, int width, int height);

// True when every pixel is fully opaque.
bool isOpaque(const engine::ImageData& image);

}  // namespace platform::sdl
