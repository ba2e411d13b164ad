// The four glasses: a translucent body with a white outline and soft shadow,
// the liquid ("Fill") that exactly covers the inner space, and a shine layer
// drawn over the liquid (the outline again plus highlights). Also the spills.
#include <cmath>

#include "app/art/PictureJob.h"
#include "app/art/desktop/Draw.h"

namespace art {

namespace {

// Width of the white lines, shared by the body and the shine layer so that they coincide.
constexpr double kOutline = 4.5;
constexpr double kRim = kOutline / 2;  // keeps the rim stroke inside the picture

// One glass kind, in the body's design units.
struct GlassDesign {
    GlassArt art;
    PathFn outer;    // the whole glass, closed (shadow, material)
    PathFn inner;    // the liquid space, closed: the liquid picture's shape
    PathFn outline;  // the white lines (open or closed)
    PathFn edge;     // thinner inner edge lines, may be empty
    PathFn shine;    // highlight strokes, clipped to the liquid space
};

// Left edge of the liquid rectangle within the body.
double fillLeft(const GlassArt& a) { return (a.body.width - a.fill.width) / 2; }

// Replaces the current path but leaves the clip and the transform alone, which drawShine relies
// on.
void strokeLines(cairo_t* cr, const PathFn& path, double width, double alpha) {
    cairo_new_path(cr);
    path(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, width);
    setColor(cr, palette::kWhite, alpha);
    cairo_stroke(cr);
}

void drawBody(cairo_t* cr, const GlassDesign& g) {
    // The shadow has to come first, because the next step cuts the glass shape out of it and
    // leaves only what falls outside.
    softShadow(cr, g.outer, 6, 0.32, 0, 4);
    // No shadow under the glass itself: it would darken the clear glass.
    cairo_new_path(cr);
    g.outer(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    // Glass material: walls and foot milky, the inner space nearly clear.
    cairo_push_group(cr);
    cairo_new_path(cr);
    g.outer(cr);
    setColor(cr, palette::kWhite, 0.42);
    cairo_fill(cr);
    cairo_new_path(cr);
    g.inner(cr);
    // Inside the group this cuts a hole in the milky layer only, not in the picture. Without it
    // the inner space would reach an alpha of about 0.51 (0.42 + 0.58 x 0.16) instead of 0.16.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
    cairo_new_path(cr);
    g.inner(cr);
    setColor(cr, palette::kWhite, 0.16);
    cairo_fill(cr);
    // triangleGlass and cylinderGlass leave the edge unset, and calling an empty function would
    // throw.
    if (g.edge) strokeLines(cr, g.edge, 2, 0.8);
    strokeLines(cr, g.outline, kOutline, 1);
}

// Works in the body's units, so its picture has to line up with the body's. The outline and edge
// repeat those of drawBody and should change with them.
void drawShine(cairo_t* cr, const GlassDesign& g) {
    cairo_save(cr);
    cairo_new_path(cr);
    g.inner(cr);
    cairo_clip(cr);
    strokeLines(cr, g.shine, 7, 0.45);
    // The clip is for the highlights only; the outline lies partly outside the liquid space.
    cairo_restore(cr);
    if (g.edge) strokeLines(cr, g.edge, 2, 0.8);
    strokeLines(cr, g.outline, kOutline, 1);
}

void drawFill(cairo_t* cr, const GlassDesign& g) {
    // The shapes are in body units, but the fill picture may be narrower. With a body of 120 and a
    // fill of 100, the inner wall at x = 10 moves to 0.
    cairo_translate(cr, -fillLeft(g.art), 0);
    cairo_new_path(cr);
    g.inner(cr);
    // White, a little deeper to the right so that the tinted liquid looks round.
    const double x0 = fillLeft(g.art);
    cairo_pattern_t* grad = cairo_pattern_create_linear(x0, 0, x0 + g.art.fill.width, 0);
    cairo_pattern_add_color_stop_rgb(grad, 0, 0.96, 0.96, 0.96);
    cairo_pattern_add_color_stop_rgb(grad, 0.35, 1, 1, 1);
    cairo_pattern_add_color_stop_rgb(grad, 1, 0.84, 0.84, 0.84);
    cairo_set_source(cr, grad);
    cairo_fill(cr);
    cairo_pattern_destroy(grad);
}

GlassDesign rectangleGlass() {
    const GlassArt a = kRectangleGlass;
    const double x0 = fillLeft(a), x1 = x0 + a.fill.width, fh = a.fill.height;
    const double left = 4, right = a.body.width - 4, bottom = a.body.height - 5;
    GlassDesign g{a, {}, {}, {}, {}, {}};
    // These functions are stored in the jobs and run after this one has returned, so they capture
    // by value.
    g.outer = [=](cairo_t* cr) {
        cairo_move_to(cr, left, 0);
        cairo_line_to(cr, left, bottom - 16);
        // Goes from the left to the bottom the short way, since the angle falls; cairo_arc would
        // take the other 270 degrees.
        cairo_arc_negative(cr, left + 16, bottom - 16, 16, M_PI, M_PI / 2);
        cairo_arc_negative(cr, right - 16, bottom - 16, 16, M_PI / 2, 0);
        cairo_line_to(cr, right, 0);
        cairo_close_path(cr);
    };
    g.inner = [=](cairo_t* cr) {
        cairo_move_to(cr, x0, 0);
        cairo_line_to(cr, x0, fh - 8);
        cairo_arc_negative(cr, x0 + 8, fh - 8, 8, M_PI, M_PI / 2);
        cairo_arc_negative(cr, x1 - 8, fh - 8, 8, M_PI / 2, 0);
        cairo_line_to(cr, x1, 0);
        cairo_close_path(cr);
    };
    g.outline = [=](cairo_t* cr) {
        // Left open between the inner walls, so no line crosses the mouth. The inset of 2.25 puts
        // the stroke's outer side on the glass edge, which is why the corner radius drops from 16
        // to 13.75.
        cairo_move_to(cr, x0, kRim);
        cairo_line_to(cr, left + kRim, kRim);
        cairo_line_to(cr, left + kRim, bottom - 16);
        cairo_arc_negative(cr, left + 16, bottom - 16, 16 - kRim, M_PI, M_PI / 2);
        cairo_arc_negative(cr, right - 16, bottom - 16, 16 - kRim, M_PI / 2, 0);
        cairo_line_to(cr, right - kRim, kRim);
        cairo_line_to(cr, x1, kRim);
    };
    g.edge = [=](cairo_t* cr) {
        cairo_move_to(cr, x0, 0);
        cairo_line_to(cr, x0, fh - 8);
        cairo_arc_negative(cr, x0 + 8, fh - 8, 8, M_PI, M_PI / 2);
        cairo_arc_negative(cr, x1 - 8, fh - 8, 8, M_PI / 2, 0);
        cairo_line_to(cr, x1, 0);
    };
    g.shine = [=](cairo_t* cr) {
        cairo_move_to(cr, x0 + 14, 16);
        cairo_line_to(cr, x0 + 14, fh - 26);
        cairo_move_to(cr, x0 + 28, 16);
        cairo_line_to(cr, x0 + 28, 40);
        cairo_move_to(cr, x1 - 14, fh - 60);
        cairo_line_to(cr, x1 - 14, fh - 26);
    };
    return g;
}

GlassDesign trapeziumGlass() {
    const GlassArt a = kTrapeziumGlass;
    const double x0 = fillLeft(a), x1 = x0 + a.fill.width, fh = a.fill.height;
    const double mid = a.body.width / 2, halfBottom = a.fill.width * 0.412 / 2;
    const double slope = (mid - halfBottom - x0) / fh;  // inward run per unit down
    const double oLeft = 3, oBottom = a.body.height - 5;
    // The outer wall uses the inner wall's slope, so the two stay parallel and the glass keeps its
    // thickness down the side.
    const double oBottomLeft = oLeft + slope * oBottom;
    const double oBottomRight = a.body.width - oBottomLeft;
    GlassDesign g{a, {}, {}, {}, {}, {}};
    auto outerPath = [=](cairo_t* cr, double inset) {
        cairo_move_to(cr, oLeft + inset, inset);
        cairo_line_to(cr, oBottomLeft + inset, oBottom - inset);
        cairo_line_to(cr, oBottomRight - inset, oBottom - inset);
        cairo_line_to(cr, a.body.width - oLeft - inset, inset);
    };
    g.outer = [=](cairo_t* cr) {
        outerPath(cr, 0);
        cairo_close_path(cr);
    };
    g.inner = [=](cairo_t* cr) {
        cairo_move_to(cr, x0, 0);
        cairo_line_to(cr, mid - halfBottom, fh);
        cairo_line_to(cr, mid + halfBottom, fh);
        cairo_line_to(cr, x1, 0);
        cairo_close_path(cr);
    };
    g.outline = [=](cairo_t* cr) {
        cairo_move_to(cr, x0, kRim);
        outerPath(cr, kRim);
        cairo_line_to(cr, x1, kRim);
    };
    g.edge = [=](cairo_t* cr) {
        cairo_move_to(cr, x0, 0);
        cairo_line_to(cr, mid - halfBottom, fh);
        cairo_line_to(cr, mid + halfBottom, fh);
        cairo_line_to(cr, x1, 0);
    };
    g.shine = [=](cairo_t* cr) {
        cairo_move_to(cr, x0 + 18, 14);
        cairo_line_to(cr, mid - halfBottom + 12, fh - 18);
        cairo_move_to(cr, x0 + 34, 14);
        cairo_line_to(cr, x0 + 40, 40);
    };
    return g;
}

// A stem and a foot under a bowl whose lowest point is at y = top.
void stemAndFoot(cairo_t* cr, double cx, double top, double footY, double footRx) {
    // The stem ends at footY - 2, inside the foot, which reaches 9 units above footY, so the two
    // join.
    cairo_rectangle(cr, cx - 5, top - 2, 10, footY - top);
    cairo_new_sub_path(cr);
    // A unit circle under a scaled transform gives the ellipse. The restore comes before any
    // stroke, so the line width is not stretched.
    cairo_save(cr);
    cairo_translate(cr, cx, footY);
    cairo_scale(cr, footRx, 9);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_close_path(cr);
}

void footLines(cairo_t* cr, double cx, double top, double footY, double footRx) {
    // Only the sides of the stem are drawn, from 6 units below the bowl to 8 above footY, so no
    // line crosses the joints. The insets keep the strokes within the shapes of stemAndFoot.
    cairo_move_to(cr, cx - 5 + kRim, top + 6);
    cairo_line_to(cr, cx - 5 + kRim, footY - 8);
    cairo_move_to(cr, cx + 5 - kRim, top + 6);
    cairo_line_to(cr, cx + 5 - kRim, footY - 8);
    cairo_new_sub_path(cr);
    cairo_save(cr);
    cairo_translate(cr, cx, footY);
    cairo_scale(cr, footRx - kRim, 9 - kRim);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
}

GlassDesign triangleGlass() {
    const GlassArt a = kTriangleGlass;
    const double w = a.body.width, fh = a.fill.height, mid = w / 2;
    const double footY = a.body.height - 11;
    GlassDesign g{a, {}, {}, {}, {}, {}};
    // The bowl has no wall thickness: inner and outer share this shape over the full body width.
    // The fill picture must therefore be as wide as the body, or drawFill would shift the liquid.
    auto bowl = [=](cairo_t* cr, double inset) {
        cairo_move_to(cr, inset, inset);
        cairo_line_to(cr, mid, fh);
        cairo_line_to(cr, w - inset, inset);
    };
    g.inner = [=](cairo_t* cr) {
        bowl(cr, 0);
        cairo_close_path(cr);
    };
    g.outer = [=](cairo_t* cr) {
        bowl(cr, 0);
        cairo_close_path(cr);
        stemAndFoot(cr, mid, fh, footY, 64);
    };
    g.outline = [=](cairo_t* cr) {
        bowl(cr, kRim);
        // Closed, so here a white line does cross the mouth.
        cairo_close_path(cr);
        footLines(cr, mid, fh, footY, 64);
    };
    g.shine = [=](cairo_t* cr) {
        cairo_move_to(cr, 26, 14);
        cairo_line_to(cr, mid - 10, fh - 22);
        cairo_move_to(cr, 48, 14);
        cairo_line_to(cr, 64, 30);
    };
    return g;
}

GlassDesign cylinderGlass() {
    const GlassArt a = kCylinderGlass;
    // The bottom is a half circle as wide as the glass. With w = 120 and fh = 200, r is 60 and cy
    // is 140, so the lowest point is at fh.
    const double w = a.body.width, fh = a.fill.height, r = w / 2, cy = fh - r;
    const double footY = a.body.height - 11;
    GlassDesign g{a, {}, {}, {}, {}, {}};
    auto bowl = [=](cairo_t* cr, double inset) {
        cairo_move_to(cr, inset, inset);
        cairo_line_to(cr, inset, cy);
        // From pi to 0 with falling angles passes through the bottom. The centre stays put and the
        // radius shrinks, so an inset line keeps an even distance from the wall.
        cairo_arc_negative(cr, r, cy, r - inset, M_PI, 0);
        cairo_line_to(cr, w - inset, inset);
    };
    g.inner = [=](cairo_t* cr) {
        bowl(cr, 0);
        cairo_close_path(cr);
    };
    g.outer = [=](cairo_t* cr) {
        bowl(cr, 0);
        cairo_close_path(cr);
        stemAndFoot(cr, r, fh, footY, 58);
    };
    g.outline = [=](cairo_t* cr) {
        bowl(cr, kRim);
        cairo_close_path(cr);
        footLines(cr, r, fh, footY, 58);
    };
    g.shine = [=](cairo_t* cr) {
        cairo_move_to(cr, 18, 16);
        cairo_line_to(cr, 18, cy);
        cairo_arc_negative(cr, r, cy, r - 18, M_PI, M_PI * 0.72);
        cairo_move_to(cr, 34, 16);
        cairo_line_to(cr, 34, 36);
    };
    return g;
}

void addGlass(PictureJobs& jobs, const GlassDesign& g) {
    // Each job holds its own copy of the design, as the one passed in is gone by the time it runs.
    jobs.push_back({g.art.body, [g](cairo_t* cr) { drawBody(cr, g); }});
    jobs.push_back({g.art.shine, [g](cairo_t* cr) { drawShine(cr, g); }});
    jobs.push_back({g.art.fill, [g](cairo_t* cr) { drawFill(cr, g); }});
}

void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    // Keeps a line from being drawn from the previous shape, so one path can hold many ellipses;
    // they wind the same way and merge when filled.
    cairo_new_sub_path(cr);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_close_path(cr);
}

// A white liquid shape with a slightly deeper lower rim, so that the tint shows depth.
void liquidBlob(cairo_t* cr, const PathFn& shape, double shadeFrom, double shadeTo) {
    cairo_new_path(cr);
    shape(cr);
    // Beyond the two heights the end colours go on: white above shadeFrom, grey below shadeTo.
    cairo_pattern_t* grad = cairo_pattern_create_linear(0, shadeFrom, 0, shadeTo);
    cairo_pattern_add_color_stop_rgb(grad, 0, 1, 1, 1);
    cairo_pattern_add_color_stop_rgb(grad, 1, 0.8, 0.8, 0.8);
    cairo_set_source(cr, grad);
    cairo_fill(cr);
    cairo_pattern_destroy(grad);
}

void drawSpillHigh(cairo_t* cr) {
    liquidBlob(
        cr,
        [](cairo_t* c) {
            // The wide ellipses overlap into one uneven puddle; the small ones are loose drops,
            // all above y = 30 and so pure white.
            ellipse(c, 150, 46, 140, 20);
            ellipse(c, 84, 42, 62, 18);
            ellipse(c, 214, 48, 66, 19);
            ellipse(c, 150, 36, 40, 12);
            ellipse(c, 28, 18, 6, 6);
            ellipse(c, 268, 14, 5, 5);
            ellipse(c, 206, 12, 4, 4);
            ellipse(c, 96, 10, 3.5, 3.5);
        },
        30, 68);
}

void drawSpillLow(cairo_t* cr) {
    liquidBlob(
        cr,
        [](cairo_t* c) {
            ellipse(c, 110, 31, 100, 13);
            ellipse(c, 70, 28, 44, 12);
            ellipse(c, 156, 32, 46, 12);
            ellipse(c, 30, 10, 4.5, 4.5);
            ellipse(c, 192, 8, 4, 4);
        },
        20, 45);
}

void drawOverflow(cairo_t* cr) {
    liquidBlob(
        cr,
        [](cairo_t* c) {
            ellipse(c, 85, 36, 83, 20);
            // Squares off the sides out to the full 170 units, and the two strips below run down
            // to y = 60 and 58, so the lower edge is uneven.
            roundedRect(c, 0, 30, 170, 24, 8);
            roundedRect(c, 1, 34, 11, 26, 5.5);
            roundedRect(c, 158, 34, 11, 24, 5.5);
            ellipse(c, 34, 8, 4, 4);
            ellipse(c, 136, 6, 5, 5);
            ellipse(c, 96, 4, 3, 3);
        },
        10, 60);
}

}  // namespace

// Gives 15 jobs, three for each of the four glasses and then the three spills.
PictureJobs glassPictures() {
    PictureJobs jobs;
    addGlass(jobs, rectangleGlass());
    addGlass(jobs, trapeziumGlass());
    addGlass(jobs, triangleGlass());
    addGlass(jobs, cylinderGlass());
    jobs.push_back({kSpillHigh, drawSpillHigh});
    jobs.push_back({kSpillLow, drawSpillLow});
    jobs.push_back({kOverflow, drawOverflow});
    return jobs;
}

}  // namespace art
