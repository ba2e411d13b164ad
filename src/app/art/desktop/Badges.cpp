// The "too hot" and "too cold" pictures of the game-over panel: a coloured card
// with a thermometer and the words.
#include <cmath>

#include "app/art/PictureJob.h"
#include "app/art/desktop/Draw.h"

namespace art {

namespace {

// Filled in by position in badgePictures, so a new or moved field means changing both initialisers
// there. The word is a borrowed pointer to a string literal.
struct BadgeLook {
    Rgb top, bottom, mercury;
    double level;  // 0..1 of the thermometer tube
    const char* word;
    bool snow;
};

void thermometer(cairo_t* cr, double x, const BadgeLook& look) {
    const double tubeTop = 52, tubeBottom = 170, bulbY = 184;
    cairo_new_path(cr);
    roundedRect(cr, x - 18, tubeTop, 36, tubeBottom - tubeTop + 10, 18);
    // The arc is joined to the tube's start by a line that the fill closes back along itself, so
    // it adds no area. Both shapes wind the same way, so tube and bulb merge without a hole.
    cairo_arc(cr, x, bulbY, 32, 0, 2 * M_PI);
    setColor(cr, palette::kWhite);
    cairo_fill(cr);
    // The 12 units taken off keep white glass above the mercury even at level 1. Level 0.92 gives
    // 170 - 106 x 0.92 = 72.5, level 0.12 gives 157.3.
    const double top = tubeBottom - (tubeBottom - tubeTop - 12) * look.level;
    cairo_new_path(cr);
    // Reaches 10 units below the tube, to y = 180, well into the bulb, so the column and the bulb
    // join whatever the level.
    roundedRect(cr, x - 8, top, 16, tubeBottom - top + 10, 8);
    cairo_arc(cr, x, bulbY, 21, 0, 2 * M_PI);
    setColor(cr, look.mercury);
    cairo_fill(cr);
    for (int i = 0; i < 4; ++i) {
        cairo_new_path(cr);
        cairo_move_to(cr, x + 24, tubeTop + 22 + i * 26);
        cairo_line_to(cr, x + 36, tubeTop + 22 + i * 26);
        cairo_set_line_width(cr, 5);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        setColor(cr, palette::kWhite, 0.8);
        cairo_stroke(cr);
    }
}

void flame(cairo_t* cr, double cx, double cy, double s) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx, cy - 1.3 * s);
    cairo_curve_to(cr, cx + 0.9 * s, cy - 0.4 * s, cx + 0.9 * s, cy + 0.7 * s, cx, cy + 0.7 * s);
    cairo_curve_to(cr, cx - 0.9 * s, cy + 0.7 * s, cx - 0.8 * s, cy - 0.2 * s, cx - 0.3 * s, cy - 0.6 * s);
    cairo_curve_to(cr, cx - 0.2 * s, cy - 0.2 * s, cx, cy - 0.3 * s, cx, cy - 1.3 * s);
    setColor(cr, palette::kHotLight);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 4);
    setColor(cr, palette::kWhite);
    cairo_stroke(cr);
}

void snowflake(cairo_t* cr, double cx, double cy, double s) {
    cairo_new_path(cr);
    for (int i = 0; i < 6; ++i) {
        const double a = i * M_PI / 3;
        const double dx = std::cos(a), dy = std::sin(a);
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + dx * s, cy + dy * s);
        // The side twigs start at 60% of the arm and turn 0.6 radians, about 34 degrees, to either
        // side of it. For s = 24 that is 14.4 units out, with each twig 7.2 long.
        const double bx = cx + dx * s * 0.6, by = cy + dy * s * 0.6;
        for (double turn : {0.6, -0.6}) {
            cairo_move_to(cr, bx, by);
            cairo_line_to(cr, bx + s * 0.3 * std::cos(a + turn), by + s * 0.3 * std::sin(a + turn));
        }
    }
    cairo_set_line_width(cr, 6);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColor(cr, palette::kWhite);
    cairo_stroke(cr);
}

void drawBadge(cairo_t* cr, const PictureSpec& spec, const BadgeLook& look) {
    // Leaves 14 units at each side, 10 above and 20 below: the outline reaches 4 units past the
    // card, and the shadow is shifted down by 7.
    const double x = 14, y = 10, w = spec.width - 28, h = spec.height - 30;
    const PathFn card = [=](cairo_t* p) { roundedRect(p, x, y, w, h, 42); };
    softShadow(cr, card, 8, 0.3, 0, 7);
    cairo_new_path(cr);
    card(cr);
    setVerticalGradient(cr, y, y + h, look.top, look.bottom);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 8);
    setColor(cr, palette::kWhite);
    cairo_stroke(cr);
    thermometer(cr, 92, look);
    if (look.snow)
        snowflake(cr, 356, 58, 24);
    else
        flame(cr, 356, 60, 26);
    const PathFn word = [&](cairo_t* p) { textPath(p, look.word, 64, 250, 150); };
    const PathFn too = [&](cairo_t* p) { textPath(p, "TOO", 46, 230, 80); };
    for (const PathFn* p : {&too, &word}) {
        cairo_new_path(cr);
        (*p)(cr);
        cairo_set_line_width(cr, 10);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        setColor(cr, palette::kInk, 0.35);
        // The stroke keeps the path for the fill, which then covers its inner half, so 5 of the 10
        // units show as a dark edge.
        cairo_stroke_preserve(cr);
        setColor(cr, palette::kWhite);
        cairo_fill(cr);
    }
}

}  // namespace

PictureJobs badgePictures() {
    return {{kTooHot,
             [](cairo_t* cr) {
                 drawBadge(cr, kTooHot, {palette::kHot, palette::kHotDeep, palette::kHotDeep, 0.92, "HOT!", false});
             }},
            {kTooCold, [](cairo_t* cr) {
                 drawBadge(cr, kTooCold,
                           {palette::kCold, palette::kColdDeep, palette::kColdDeep, 0.12, "COLD!", true});
             }}};
}

}  // namespace art
