/*
 * Shrinks and rescales RGBA images on the processor and tests them for full opacity. Both scalers
 * gather four source pixels for each output pixel, sum their colours multiplied by alpha, and
 * leave it to one shared helper to divide that alpha out again and write straight RGBA bytes.
 */
#include "platform/sdl/ImageResample.h"

#include <algorithm>
#include <cmath>

namespace platform::sdl {

namespace {

std::size_t at(const engine::ImageData& img, int x, int y) {
    return (static_cast<std::size_t>(y) * static_cast<std::size_t>(img.width) + static_cast<std::size_t>(x)) * 4;
}

engine::ImageData blank(int w, int h) {
    engine::ImageData out;
    out.width = std::max(1, w);
    out.height = std::max(1, h);
    out.rgba.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 4);
    return out;
}

// Writes a pixel from premultiplied sums and the total weight.
void store(std::uint8_t* o, const float sum[4], float weight) {
    // Colour is divided by the summed alpha, alpha by the weight: one opaque red pixel among three
    // clear ones gives pure red at alpha 64, not a darkened red. With no alpha at all the colour
    // becomes 0, which avoids dividing by zero.
    float a = sum[3];
    for (int c = 0; c < 3; ++c) o[c] = static_cast<std::uint8_t>(a > 0 ? std::clamp(std::lround(sum[c] / a), 0L, 255L) : 0);
    o[3] = static_cast<std::uint8_t>(weight > 0 ? std::clamp(std::lround(a / weight), 0L, 255L) : 0);
}

}  // namespace

engine::ImageData halveImage(const engine::ImageData& src) {
    engine::ImageData out = blank((src.width + 1) / 2, (src.height + 1) / 2);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            float sum[4] = {0, 0, 0, 0};
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx) {
                    // An odd size has no partner for its last column or row, so that one is read
                    // twice: at width 5, output column 2 takes source column 4 both times.
                    const std::uint8_t* p =
                        &src.rgba[at(src, std::min(2 * x + dx, src.width - 1), std::min(2 * y + dy, src.height - 1))];
                    for (int c = 0; c < 3; ++c) sum[c] += static_cast<float>(p[c] * p[3]);
                    sum[3] += p[3];
                }
            store(&out.rgba[at(out, x, y)], sum, 4);
        }
    return out;
}

engine::ImageData resizeImage(const engine::ImageData& src, int width, int height) {
    engine::ImageData out = blank(width, height);
    float kx = static_cast<float>(src.width) / static_cast<float>(out.width);
    float ky = static_cast<float>(src.height) / static_cast<float>(out.height);
    for (int y = 0; y < out.height; ++y) {
        // Pixel centres are matched, not corners: going from 4 rows to 2, output row 0 falls at
        // 0.5, halfway between source rows 0 and 1. The clamp keeps the border rows inside the
        // image.
        float fy = std::clamp((static_cast<float>(y) + 0.5f) * ky - 0.5f, 0.0f, static_cast<float>(src.height - 1));
        int y0 = static_cast<int>(fy), y1 = std::min(y0 + 1, src.height - 1);
        float ty = fy - static_cast<float>(y0);
        for (int x = 0; x < out.width; ++x) {
            float fx = std::clamp((static_cast<float>(x) + 0.5f) * kx - 0.5f, 0.0f, static_cast<float>(src.width - 1));
            int x0 = static_cast<int>(fx), x1 = std::min(x0 + 1, src.width - 1);
            float tx = fx - static_cast<float>(x0);
            const std::uint8_t* q[4] = {&src.rgba[at(src, x0, y0)], &src.rgba[at(src, x1, y0)],
                                        &src.rgba[at(src, x0, y1)], &src.rgba[at(src, x1, y1)]};
            float w[4] = {(1 - tx) * (1 - ty), tx * (1 - ty), (1 - tx) * ty, tx * ty};
            float sum[4] = {0, 0, 0, 0};
            for (int k = 0; k < 4; ++k) {
                float a = q[k][3] * w[k];
                for (int c = 0; c < 3; ++c) sum[c] += q[k][c] * a;
                sum[3] += a;
            }
            // The four weights add up to 1, so the alpha sum is already the mean.
            store(&out.rgba[at(out, x, y)], sum, 1);
        }
    }
    return out;
}

bool isOpaque(const engine::ImageData& image) {
    for (std::size_t i = 3; i < image.rgba.size(); i += 4)
        if (image.rgba[i] != 255) return false;
    return true;
}

}  // namespace platform::sdl
