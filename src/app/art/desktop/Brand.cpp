// The "Tepora" title and the logo of the logo scene.
#include <algorithm>
#include <cmath>

#include "app/art/AppIcon.h"
#include "app/art/PictureJob.h"
#include "app/art/desktop/CairoCanvas.h"
#include "app/art/desktop/Draw.h"

namespace art {

namespace {

// Largest font size at which text fits in w x h.
double fittingSize(cairo_t* cr, const char* text, double w, double h) {
    // Measures the ink at size 100 and scales from there: ink of 400 x 80 in a box of 800 x 200
    // gives min(2, 2.5) and so size 200. The face must match the one in textPath, and the text
    // must have visible ink, because its extents are divisors.
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 100);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text, &ext);
    return 100 * std::min(w / ext.width, h / ext.height);
}

void drawTitle(cairo_t* cr) {
    const double w = kTitle.width, h = kTitle.height;
    const char* text = "Tepora";
    // Taking 60 units off each dimension leaves about 30 a side for the 11 units of outline and
    // the shadow.
    const double size = fittingSize(cr, text, w - 60, h - 60);
    const PathFn path = [&](cairo_t* c) { textPath(c, text, size, w / 2, h / 2 - 4); };
    softShadow(cr, path, 14, 0.35, 0, 8);
    cairo_new_path(cr);
    path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 22);
    setColor(cr, palette::kWhite);
    cairo_stroke_preserve(cr);
    setVerticalGradient(cr, h * 0.25, h * 0.75, palette::kHotLight, palette::kHotDeep);
    cairo_fill(cr);
    // A cool glint along the top of the letters.
    cairo_save(cr);
    // The fill above used up the path, so it is built again as a clip; the restore lifts that
    // clip.
    cairo_new_path(cr);
    path(cr);
    cairo_clip(cr);
    cairo_rectangle(cr, 0, h * 0.25, w, h * 0.12);
    setColor(cr, palette::kWhite, 0.35);
    cairo_fill(cr);
    cairo_restore(cr);
}

// A drop: round at the bottom, pointed at the top.
void dropPath(cairo_t* cr, double cx, double cy, double r) {
    cairo_move_to(cr, cx, cy - 2.1 * r);
    cairo_curve_to(cr, cx + 0.35 * r, cy - 1.4 * r, cx + r, cy - 0.75 * r, cx + r, cy);
    // With y down, 0 to pi runs through the bottom. The arc starts where the first curve ends, so
    // no extra line appears.
    cairo_arc(cr, cx, cy, r, 0, M_PI);
    cairo_curve_to(cr, cx - r, cy - 0.75 * r, cx - 0.35 * r, cy - 1.4 * r, cx, cy - 2.1 * r);
    cairo_close_path(cr);
}

void drawLogo(cairo_t* cr) {
    const double c = kLogo.width / 2, r = c - 24;
    const PathFn disc = [&](cairo_t* p) { cairo_arc(p, c, c, r, 0, 2 * M_PI); };
    softShadow(cr, disc, 10, 0.3, 0, 8);
    cairo_save(cr);
    cairo_new_path(cr);
    disc(cr);
    // Cuts the gradient and the cold half to the disc. It is lifted before the rim is stroked, or
    // the rim's outer half would be lost.
    cairo_clip(cr);
    setVerticalGradient(cr, c - r, c + r, palette::kHotLight, palette::kHotDeep);
    cairo_paint(cr);
    // The cold half, divided from the warm one by a wave.
    cairo_new_path(cr);
    cairo_move_to(cr, c, c - r - 2);
    cairo_curve_to(cr, c + r * 0.5, c - r * 0.4, c - r * 0.5, c + r * 0.4, c, c + r + 2);
    // Goes round outside the disc and leaves the trimming to the clip; the 2 spare units keep the
    // warm colour from showing at the edge.
    cairo_line_to(cr, c + r + 2, c + r + 2);
    cairo_line_to(cr, c + r + 2, c - r - 2);
    cairo_close_path(cr);
    setVerticalGradient(cr, c - r, c + r, palette::kColdLight, palette::kColdDeep);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_new_path(cr);
    disc(cr);
    cairo_set_line_width(cr, 14);
    setColor(cr, palette::kWhite);
    cairo_stroke(cr);
    const PathFn drop = [&](cairo_t* p) { dropPath(p, c, c + 40, 66); };
    softShadow(cr, drop, 8, 0.25, 0, 6);
    cairo_new_path(cr);
    drop(cr);
    setColor(cr, palette::kWhite);
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_arc(cr, c - 26, c + 44, 14, M_PI * 0.55, M_PI * 1.2);
    cairo_set_line_width(cr, 8);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColor(cr, palette::kColdLight);
    cairo_stroke(cr);
}

}  // namespace

PictureJobs brandPictures() { return {{kTitle, drawTitle}, {kLogo, drawLogo}}; }

engine::ImageData appIcon(int pixels) {
    // The scale is chosen so that the image comes out pixels wide: with a logo 400 units wide, 100
    // pixels give 0.25, and 400 x 0.25 = 100.
    CairoCanvas canvas({"appIcon", kLogo.width, kLogo.height, static_cast<float>(pixels) / kLogo.width});
    drawLogo(canvas.cr());
    return canvas.takeImage();
}

}  // namespace art
