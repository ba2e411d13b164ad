/*
 * Lets cairo paint straight into an image's own bytes and then turns them into straight-alpha RGBA
 * without a second buffer. The constructor sizes and clears the bytes before it wraps them in a
 * surface, so they must not be reallocated while the surface is in use. takeImage ends the
 * drawing, converts the bytes and moves them out, so it comes last and once.
 */
#include "app/art/desktop/CairoCanvas.h"

#include <array>
#include <cmath>
#include <cstring>
#include <utility>

namespace art {

namespace {

int scaled(float units, float pixelScale) {
    const long px = std::lround(static_cast<double>(units) * pixelScale);
    return px < 1 ? 1 : static_cast<int>(px);
}

// 16.16 reciprocals of the alpha values: straight = premultiplied x 255 / alpha.
const std::array<std::uint32_t, 256>& unpremultiplyTable() {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        // Entry 0 stays 0 and is not used, as clear pixels are skipped.
        for (std::uint32_t a = 1; a < 256; ++a) t[a] = (255u << 16) / a;
        return t;
    }();
    return table;
}

std::uint8_t unpremultiply(std::uint32_t channel, std::uint32_t recip) {
    // Adding 0x8000 rounds to nearest: 64 at alpha 128 is 64 x 130560 + 32768, which shifts down
    // to 128. Even 255 at alpha 1 fits in 32 bits, and the clamp then brings it to 255.
    const std::uint32_t v = (channel * recip + 0x8000u) >> 16;
    return static_cast<std::uint8_t>(v > 255u ? 255u : v);
}

}  // namespace

int pixelWidth(const PictureSpec& spec) { return scaled(spec.width, spec.pixelScale); }
int pixelHeight(const PictureSpec& spec) { return scaled(spec.height, spec.pixelScale); }

CairoCanvas::CairoCanvas(const PictureSpec& spec) : width_(spec.width), height_(spec.height) {
    pixels_.width = pixelWidth(spec);
    pixels_.height = pixelHeight(spec);
    // ARGB32 rows need no padding: 4 bytes a pixel is always aligned.
    const int stride = pixels_.width * 4;
    pixels_.rgba.assign(static_cast<std::size_t>(stride) * static_cast<std::size_t>(pixels_.height), 0);
    surface_ = cairo_image_surface_create_for_data(pixels_.rgba.data(), CAIRO_FORMAT_ARGB32, pixels_.width,
                                                   pixels_.height, stride);
    cr_ = cairo_create(surface_);
    // Uses the rounded pixel size, not pixelScale, so that the design fills the buffer exactly: 33
    // units at 0.5 become 17 pixels, scaled by 17 / 33.
    cairo_scale(cr_, pixels_.width / width_, pixels_.height / height_);
}

CairoCanvas::~CairoCanvas() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

engine::ImageData CairoCanvas::takeImage() {
    cairo_surface_flush(surface_);
    if (cairo_status(cr_) != CAIRO_STATUS_SUCCESS || cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS)
        return {};
    // Cairo must be done with the bytes before they are rewritten in another layout.
    cairo_surface_finish(surface_);
    toStraightRgba(pixels_.rgba.data(), pixels_.rgba.size() / 4);
    return std::move(pixels_);
}

void toStraightRgba(std::uint8_t* pixels, std::size_t count) {
    const auto& recip = unpremultiplyTable();
    for (std::uint8_t* p = pixels; p != pixels + count * 4; p += 4) {
        std::uint32_t px;
        std::memcpy(&px, p, sizeof px);
        const std::uint32_t a = px >> 24;
        if (a == 0) continue;  // already all zero
        const std::uint32_t r = (px >> 16) & 0xffu, g = (px >> 8) & 0xffu, b = px & 0xffu;
        if (a == 255) {
            p[0] = static_cast<std::uint8_t>(r);
            p[1] = static_cast<std::uint8_t>(g);
            p[2] = static_cast<std::uint8_t>(b);
        } else {
            p[0] = unpremultiply(r, recip[a]);
            p[1] = unpremultiply(g, recip[a]);
            p[2] = unpremultiply(b, recip[a]);
        }
        p[3] = static_cast<std::uint8_t>(a);
    }
}

}  // namespace art
