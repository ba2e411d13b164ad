// Panels (white rounded rectangles with a soft shadow, tintable) and the ring
// of the count-down.
#include <cmath>

#include "app/art/PictureJob.h"
#include "app/art/desktop/Draw.h"

namespace art {

namespace {

constexpr double kMargin = 16;  // room for the shadow

void drawPanel(cairo_t* cr, const PictureSpec& spec, double radius) {
    const double x = kMargin, y = kMargin * 0.6, w = spec.width - 2 * kMargin, h = spec.height - 2 * kMargin;
    const PathFn face = [=](cairo_t* p) { roundedRect(p, x, y, w, h, radius); };
    softShadow(cr, face, 9, 0.28, 0, 7);
    cairo_new_path(cr);
    face(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
    // A faint inner border and a lower shade give the card some depth under any tint.
    cairo_new_path(cr);
    roundedRect(cr, x + 7, y + 7, w - 14, h - 14, radius - 6);
    cairo_set_line_width(cr, 3);
    cairo_set_source_rgba(cr, 0.35, 0.15, 0.1, 0.08);
    cairo_stroke(cr);
    cairo_save(cr);
    cairo_new_path(cr);
    face(cr);
    cairo_clip(cr);
    cairo_pattern_t* grad = cairo_pattern_create_linear(0, y, 0, y + h);
    cairo_pattern_add_color_stop_rgba(grad, 0.6, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(grad, 1, 0.35, 0.15, 0.1, 0.07);
    cairo_set_source(cr, grad);
    cairo_paint(cr);
    cairo_pattern_destroy(grad);
    cairo_restore(cr);
}

void drawRing(cairo_t* cr) {
    const double c = kCountdownRing.width / 2;
    cairo_new_path(cr);
    cairo_arc(cr, c, c, c - 22, 0, 2 * M_PI);
    cairo_set_line_width(cr, 26);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_stroke(cr);
}

PictureJob panel(const PictureSpec& spec, double radius) {
    return {spec, [spec, radius](cairo_t* cr) { drawPanel(cr, spec, radius); }};
}

}  // namespace

PictureJobs panelPictures() {
    return {panel(kPanelDetail, 30), panel(kPanelMessage, 40), panel(kPanelGameOver, 48), panel(kPanelDialog, 48),
            {kCountdownRing, drawRing}};
}

}  // namespace art
