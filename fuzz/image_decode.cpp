// Bytes that claim to be a picture (a download, a cached file): decoding must give a
// valid image or an invalid one, and a valid one must go through the renderer's
// preparation and a blit without reading or writing out of bounds.
#include <cstdint>
#include <span>

#include "FuzzCheck.h"
#include "engine/image/ImageData.h"
#include "engine/image/Picture.h"
#include "render/FrameBuffer.h"
#include "render/PixelBlit.h"

namespace {

constexpr std::size_t kMostDrawnPixels = 256 * 256;

void drawSmall(const engine::ImageData& image) {
    auto premultiplied = render::premultiply(image);
    fuzzCheck(premultiplied.valid(), "a valid picture gave no pixels to draw");
    auto scaled = render::resample(premultiplied, 17, 9);
    render::FrameBuffer target;
    target.resize(24, 16);
    target.fill({0, 0, 0, 255});
    render::blitUpright(target, scaled, {0, 0, scaled.width, scaled.height}, 3, 2, {255, 255, 255, 255});
    render::blitUpright(target, premultiplied, {0, 0, premultiplied.width, premultiplied.height}, -5, -3,
                        {200, 100, 50, 128});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::ImageData image = engine::decodeImage(std::span<const std::uint8_t>(data, size));
    auto picture = engine::makePicture("fuzz", image);
    fuzzCheck((picture != nullptr) == image.valid(),
              "a picture made from an invalid image, or none from a valid one");
    if (!picture) return 0;
    // Large pictures only repeat the same per-pixel loops, slowly; the decoder is what matters there.
    const auto pixels = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
    if (pixels > kMostDrawnPixels) return 0;
    drawSmall(image);
    fuzzCheck(!engine::encodePng(image).empty(), "a decoded picture does not encode again");
    return 0;
}
