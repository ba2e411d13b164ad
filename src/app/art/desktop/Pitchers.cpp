// The hot and cold pitchers (tinted glass jugs with a coloured rim and handle),
// the water inside them and the frames of the falling stream.
#include <cmath>

#include "app/art/PictureJob.h"
#include "app/art/desktop/Draw.h"

namespace art {

namespace {

// Body and water geometry in the pitcher's design units (spout on the right).
constexpr double kBodyLeft = 34, kBodyRight = 166, kBodyTop = 30, kBodyBottom = 226, kBodyRadius = 26;
constexpr double kWaterLeft = (kPitcherHot.width - kPitcherWater.width) / 2;
constexpr double kWaterTop = kPitcherHot.height / 2 - kPitcherWaterCenterY - kPitcherWater.height / 2;
constexpr double kWaterRadius = 20;

struct PitcherColors {
    Rgb accent, deep, tint;
};

void bodyPath(cairo_t* cr) {
    cairo_move_to(cr, kBodyLeft, kBodyTop);
    cairo_line_to(cr, kBodyLeft, kBodyBottom - kBodyRadius);
    cairo_arc_negative(cr, kBodyLeft + kBodyRadius, kBodyBottom - kBodyRadius, kBodyRadius, M_PI, M_PI / 2);
    cairo_arc_negative(cr, kBodyRight - kBodyRadius, kBodyBottom - kBodyRadius, kBodyRadius, M_PI / 2, 0);
    cairo_line_to(cr, kBodyRight, kBodyTop);
    cairo_close_path(cr);
}

// The water space, in the water picture's own units when shifted by the water's corner.
void waterPath(cairo_t* cr, double x, double y) {
    const double w = kPitcherWater.width, h = kPitcherWater.height;
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x, y + h - kWaterRadius);
    cairo_arc_negative(cr, x + kWaterRadius, y + h - kWaterRadius, kWaterRadius, M_PI, M_PI / 2);
    cairo_arc_negative(cr, x + w - kWaterRadius, y + h - kWaterRadius, kWaterRadius, M_PI / 2, 0);
    cairo_line_to(cr, x + w, y);
    cairo_close_path(cr);
}

void spoutPath(cairo_t* cr) {
    cairo_move_to(cr, kBodyRight - 6, kBodyTop - 4);
    cairo_curve_to(cr, kBodyRight + 10, kBodyTop - 6, kBodyRight + 22, kBodyTop - 10, 196, 22);
    cairo_curve_to(cr, kBodyRight + 20, kBodyTop + 4, kBodyRight + 8, kBodyTop + 14, kBodyRight, kBodyTop + 26);
    cairo_close_path(cr);
}

void drawPitcher(cairo_t* cr, const PitcherColors& c, bool mirrored) {
    if (mirrored) {
        cairo_translate(cr, kPitcherHot.width, 0);
        cairo_scale(cr, -1, 1);
    }
    softShadow(cr, bodyPath, 6, 0.3, 0, 4);
    // Handle: a thick loop on the left.
    cairo_new_path(cr);
    cairo_move_to(cr, kBodyLeft + 4, 62);
    cairo_curve_to(cr, -4, 58, -4, 178, kBodyLeft + 4, 176);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 18);
    setColor(cr, c.deep);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 11);
    setColor(cr, c.accent);
    cairo_stroke(cr);
    // Tinted glass body, clear of the shadow below it.
    cairo_new_path(cr);
    bodyPath(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_new_path(cr);
    bodyPath(cr);
    setColor(cr, c.tint, 0.55);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 5);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setColor(cr, c.deep);
    cairo_stroke(cr);
    // Inner space a little clearer than the walls.
    cairo_new_path(cr);
    waterPath(cr, kWaterLeft, kWaterTop);
    setColor(cr, palette::kWhite, 0.35);
    cairo_fill(cr);
    // Spout and rim band.
    cairo_new_path(cr);
    spoutPath(cr);
    setColor(cr, c.accent);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 4);
    setColor(cr, c.deep);
    cairo_stroke(cr);
    cairo_new_path(cr);
    roundedRect(cr, kBodyLeft - 6, kBodyTop - 8, kBodyRight - kBodyLeft + 12, 16, 8);
    setColor(cr, c.accent);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 4);
    setColor(cr, c.deep);
    cairo_stroke(cr);
    // A glint on the rim.
    cairo_new_path(cr);
    roundedRect(cr, kBodyLeft + 4, kBodyTop - 5, 40, 4, 2);
    setColor(cr, palette::kWhite, 0.6);
    cairo_fill(cr);
}

void drawWater(cairo_t* cr) {
    cairo_new_path(cr);
    waterPath(cr, 0, 0);
    cairo_pattern_t* grad = cairo_pattern_create_linear(0, 0, kPitcherWater.width, 0);
    cairo_pattern_add_color_stop_rgb(grad, 0, 0.95, 0.95, 0.95);
    cairo_pattern_add_color_stop_rgb(grad, 0.3, 1, 1, 1);
    cairo_pattern_add_color_stop_rgb(grad, 1, 0.82, 0.82, 0.82);
    cairo_set_source(cr, grad);
    cairo_fill(cr);
    cairo_pattern_destroy(grad);
    // A streak of light on the left, under the tint.
    cairo_new_path(cr);
    roundedRect(cr, 12, 14, 9, kPitcherWater.height - 50, 4.5);
    setColor(cr, palette::kWhite);
    cairo_fill(cr);
}

// One frame of the stream: a column wavering a little more towards its end.
void drawStream(cairo_t* cr, int frame) {
    const double w = kStreamFrames[0].width, h = kStreamFrames[0].height, mid = w / 2;
    const double phase = frame * M_PI / 2;
    constexpr int kSteps = 84;
    auto centre = [&](double y) { return mid + (1 + 3 * y / h) * std::sin(2 * M_PI * y / 95 + phase); };
    auto half = [&](double y) { return 6.5 + 1.5 * y / h + 1.2 * std::sin(2 * M_PI * y / 61 + 1.3 * phase); };
    const double end = h - 9;
    cairo_new_path(cr);
    for (int i = 0; i <= kSteps; ++i) {
        const double y = end * i / kSteps;
        cairo_line_to(cr, centre(y) - half(y), y);
    }
    cairo_arc_negative(cr, centre(end), end, half(end), M_PI, 0);
    for (int i = kSteps; i >= 0; --i) {
        const double y = end * i / kSteps;
        cairo_line_to(cr, centre(y) + half(y), y);
    }
    cairo_close_path(cr);
    cairo_pattern_t* grad = cairo_pattern_create_linear(mid - 10, 0, mid + 10, 0);
    cairo_pattern_add_color_stop_rgb(grad, 0, 0.92, 0.92, 0.92);
    cairo_pattern_add_color_stop_rgb(grad, 0.35, 1, 1, 1);
    cairo_pattern_add_color_stop_rgb(grad, 1, 0.8, 0.8, 0.8);
    cairo_set_source(cr, grad);
    cairo_fill(cr);
    cairo_pattern_destroy(grad);
    // Droplets beside the stream, in a different place on each frame.
    for (int i = 0; i < 3; ++i) {
        const double y = 110 + 100 * i + 25 * frame;
        const double side = ((i + frame) % 2 == 0) ? -1 : 1;
        cairo_new_path(cr);
        cairo_arc(cr, centre(y) + side * (half(y) + 5), y, 2.2, 0, 2 * M_PI);
        setColor(cr, palette::kWhite, 0.9);
        cairo_fill(cr);
    }
}

}  // namespace

PictureJobs pitcherPictures() {
    PictureJobs jobs;
    jobs.push_back({kPitcherHot, [](cairo_t* cr) {
                        drawPitcher(cr, {palette::kHot, palette::kHotDeep, palette::kHotLight}, false);
                    }});
    jobs.push_back({kPitcherCold, [](cairo_t* cr) {
                        drawPitcher(cr, {palette::kCold, palette::kColdDeep, palette::kColdLight}, true);
                    }});
    jobs.push_back({kPitcherWater, drawWater});
    for (int i = 0; i < 4; ++i) jobs.push_back({kStreamFrames[i], [i](cairo_t* cr) { drawStream(cr, i); }});
    return jobs;
}

}  // namespace art
