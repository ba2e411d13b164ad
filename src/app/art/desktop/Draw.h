#pragma once

#include <cairo.h>

#include <functional>
#include <string>

namespace art {

// A colour for drawing, 0..1 per channel.
struct Rgb {
    double r, g, b;
};

// 0xRRGGBB to a colour.
constexpr Rgb hex(unsigned v) {
    return {((v >> 16) & 0xffu) / 255.0, ((v >> 8) & 0xffu) / 255.0, (v & 0xffu) / 255.0};
}

// The game's colours.
namespace palette {
inline constexpr Rgb kWhite{1, 1, 1};
inline constexpr Rgb kShadow = hex(0x5a2a1e);  // warm dark brown: shadows read softer than black
inline constexpr Rgb kHot = hex(0xff6a3d);
inline constexpr Rgb kHotDeep = hex(0xe03b2f);
inline constexpr Rgb kHotLight = hex(0xffb347);
inline constexpr Rgb kCold = hex(0x3fa9f5);
inline constexpr Rgb kColdDeep = hex(0x1f6fd1);
inline constexpr Rgb kColdLight = hex(0xa6e1ff);
inline constexpr Rgb kInk = hex(0x4a2c2a);
inline constexpr Rgb kSkin = hex(0xffd5b0);
inline constexpr Rgb kSkinLine = hex(0xc9825a);
inline constexpr Rgb kGood = hex(0x4cc36a);
}  // namespace palette

// A path filled, stroked or clipped by the helpers below.
using PathFn = std::function<void(cairo_t*)>;

// Sets the source colour.
void setColor(cairo_t* cr, Rgb c, double alpha = 1.0);
// Adds a rounded rectangle to the path.
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
// A soft shadow of a path: the path grown by spread / 2 and blurred over about spread, shifted by (dx, dy).
void softShadow(cairo_t* cr, const PathFn& path, double spread, double alpha, double dx, double dy,
                Rgb color = palette::kShadow);
// A vertical gradient from top colour to bottom colour over y0..y1, as the source.
void setVerticalGradient(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom, double alpha = 1.0);
// Adds text in DejaVu Sans Bold to the path, centred on (cx, cy), size in units.
void textPath(cairo_t* cr, const std::string& text, double size, double cx, double cy);
// Draws text with a white outline of the given width, a fill colour and a soft shadow.
void outlinedText(cairo_t* cr, const std::string& text, double size, double cx, double cy, Rgb fill,
                  double outline);

}  // namespace art
