#pragma once

#include <cairo.h>

#include <cstddef>
#include <cstdint>

#include "app/art/ArtNames.h"
#include "engine/image/ImageData.h"

namespace art {

// A transparent cairo surface for one picture, scaled so that drawing uses the
// picture's design units (origin at the top left, y down).
class CairoCanvas {
public:
    explicit CairoCanvas(const PictureSpec& spec);
    CairoCanvas(const CairoCanvas&) = delete;
    CairoCanvas& operator=(const CairoCanvas&) = delete;
    ~CairoCanvas();

    cairo_t* cr() const { return cr_; }
    // Design size in canvas units.
    double width() const { return width_; }
    double height() const { return height_; }
    // Hands the drawing over as straight-alpha RGBA (converted in place; the
    // canvas is spent afterwards); invalid when cairo failed.
    engine::ImageData takeImage();

private:
    engine::ImageData pixels_;  // the surface draws straight into these bytes
    cairo_surface_t* surface_ = nullptr;
    cairo_t* cr_ = nullptr;
    double width_;
    double height_;
};

// Pixel size of a picture: its design size times its pixel scale, rounded, at least 1.
int pixelWidth(const PictureSpec& spec);
int pixelHeight(const PictureSpec& spec);

// Converts cairo ARGB32 pixels (premultiplied, native-endian words, no row padding)
// to straight RGBA bytes in place.
void toStraightRgba(std::uint8_t* pixels, std::size_t count);

}  // namespace art
