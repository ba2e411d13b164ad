// The full-screen background (white with a soft vignette, tinted by the colour
// blend) and the light patterns that turn over it.
#include <cmath>

#include "app/art/PictureJob.h"
#include "app/art/desktop/Draw.h"

namespace art {

namespace {

void drawBackground(cairo_t* cr) {
    const double w = kBackground.width, h = kBackground.height;
    cairo_pattern_t* grad = cairo_pattern_create_radial(w / 2, h * 0.42, 60, w / 2, h * 0.45, h * 0.72);
    cairo_pattern_add_color_stop_rgb(grad, 0, 1, 1, 1);
    cairo_pattern_add_color_stop_rgb(grad, 0.6, 0.97, 0.97, 0.97);
    cairo_pattern_add_color_stop_rgb(grad, 1, 0.86, 0.86, 0.86);
    cairo_set_source(cr, grad);
    cairo_paint(cr);
    cairo_pattern_destroy(grad);
}

// Soft white, so that the pattern stays light at any of its opacities.
constexpr double kPatternAlpha = 0.55;

void drawRays(cairo_t* cr) {
    const double c = kPatterns[0].width / 2;
    constexpr int kRays = 20;
    setColor(cr, palette::kWhite, kPatternAlpha);
    for (int i = 0; i < kRays; ++i) {
        const double a0 = 2 * M_PI * i / kRays, a1 = a0 + M_PI / kRays;
        cairo_move_to(cr, c, c);
        cairo_arc(cr, c, c, c, a0, a1);
        cairo_close_path(cr);
    }
    cairo_fill(cr);
}

void drawDots(cairo_t* cr) {
    const double c = kPatterns[1].width / 2;
    setColor(cr, palette::kWhite, kPatternAlpha);
    // Rings of dots growing outwards from the centre.
    for (int ring = 1; ring <= 9; ++ring) {
        const double radius = ring * 92.0;
        const int count = 6 * ring;
        const double dot = 10 + ring * 2.6;
        for (int i = 0; i < count; ++i) {
            const double a = 2 * M_PI * (i + 0.5 * (ring % 2)) / count;
            cairo_new_sub_path(cr);
            cairo_arc(cr, c + radius * std::cos(a), c + radius * std::sin(a), dot, 0, 2 * M_PI);
        }
    }
    cairo_fill(cr);
}

void drawRings(cairo_t* cr) {
    const double c = kPatterns[2].width / 2;
    setColor(cr, palette::kWhite, kPatternAlpha);
    for (int ring = 0; ring < 8; ++ring) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, c, c, 70 + ring * 105.0, 0, 2 * M_PI);
    }
    cairo_set_line_width(cr, 34);
    cairo_stroke(cr);
    // A wavy ring between each pair, for a livelier pattern when it turns.
    for (int ring = 0; ring < 7; ++ring) {
        const double base = 122 + ring * 105.0;
        constexpr int kSteps = 240;
        cairo_new_path(cr);
        for (int i = 0; i <= kSteps; ++i) {
            const double a = 2 * M_PI * i / kSteps;
            const double r = base + 9 * std::sin(a * (8 + 2 * ring));
            cairo_line_to(cr, c + r * std::cos(a), c + r * std::sin(a));
        }
        cairo_close_path(cr);
        cairo_set_line_width(cr, 8);
        cairo_stroke(cr);
    }
}

// A counter top seen slightly from above: a bright top face with a rounded
// front edge, and a softer front face below it, both translucent white.
void drawCounter(cairo_t* cr) {
    const double w = kCounter.width, h = kCounter.height;
    constexpr double top = 14, edge = 50, lip = 62;
    setVerticalGradient(cr, top, edge, palette::kWhite, palette::kWhite, 0.72);
    cairo_rectangle(cr, 0, top, w, edge - top);
    cairo_fill(cr);
    // The rounded front edge catches the light.
    setVerticalGradient(cr, edge, lip, palette::kWhite, palette::kWhite, 0.95);
    cairo_rectangle(cr, 0, edge, w, lip - edge);
    cairo_fill(cr);
    // The front face: a soft shade under the edge, lighter towards the bottom.
    cairo_pattern_t* face = cairo_pattern_create_linear(0, lip, 0, h);
    cairo_pattern_add_color_stop_rgba(face, 0, palette::kShadow.r, palette::kShadow.g, palette::kShadow.b, 0.22);
    cairo_pattern_add_color_stop_rgba(face, 0.12, 1, 1, 1, 0.45);
    cairo_pattern_add_color_stop_rgba(face, 1, 1, 1, 1, 0.6);
    cairo_set_source(cr, face);
    cairo_rectangle(cr, 0, lip, w, h - lip);
    cairo_fill(cr);
    cairo_pattern_destroy(face);
    // A thin light line where the wall meets the counter.
    setColor(cr, palette::kWhite, 0.9);
    cairo_rectangle(cr, 0, top, w, 3);
    cairo_fill(cr);
}

}  // namespace

PictureJobs backgroundPictures() {
    return {{kBackground, drawBackground}, {kPatterns[0], drawRays}, {kPatterns[1], drawDots},
            {kPatterns[2], drawRings}, {kCounter, drawCounter}};
}

}  // namespace art
