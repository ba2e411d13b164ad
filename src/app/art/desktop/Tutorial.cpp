// The three tutorial pages: hold to pour hot, lift and hold to pour cold,
// lift to finish. Full-colour illustrations of a glass, a pitcher and a finger.
#include <cmath>

#include "app/art/PictureJob.h"
#include "app/art/desktop/Draw.h"

namespace art {

namespace {

// kGlassX is the horizontal centre, while kGlassTop is an upper edge: the glass spans x 165 to
// 335, and its outline, which starts 10 above kGlassTop, spans y 290 to 530. The streams and
// pitchers use literal coordinates chosen to fit, so moving the glass means moving them too.
constexpr double kGlassX = 250, kGlassTop = 300, kGlassW = 170, kGlassH = 230;

// Adds a unit circle drawn under a stretched matrix. The matrix is restored before the caller
// strokes, so the line keeps an even width instead of being stretched with the ellipse. The new
// sub-path stops cairo from joining the ellipse to an earlier point. Both radii must be non-zero,
// as a zero scale puts the context into an error state.
void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_new_sub_path(cr);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
}

// Needs an empty current path, because ellipsePath only appends. Each page calls it first, so
// everything else lies over it.
void backdrop(cairo_t* cr) {
    ellipsePath(cr, 300, 330, 280, 290);
    setColor(cr, palette::kWhite, 0.35);
    cairo_fill(cr);
}

// A straight glass filled to level (0..1) with a liquid running from bottom to top colour.
void glass(cairo_t* cr, double level, Rgb bottom, Rgb top) {
    const double x = kGlassX - kGlassW / 2, y = kGlassTop;
    const PathFn body = [=](cairo_t* p) { roundedRect(p, x, y - 10, kGlassW, kGlassH + 10, 18); };
    softShadow(cr, body, 8, 0.3, 0, 6);
    cairo_new_path(cr);
    body(cr);
    // Erases the shadow and backdrop inside the outline, so that the faint white fill below lies
    // over transparency. The operator must go back to OVER at once, or all later drawing would
    // erase too.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_new_path(cr);
    roundedRect(cr, x, y - 10, kGlassW, kGlassH + 10, 18);
    setColor(cr, palette::kWhite, 0.3);
    cairo_fill(cr);
    // The room for liquid is 142 wide and 196 high, with its floor at y 496.
    const double innerTop = y, innerH = kGlassH - 34, innerX = x + 14, innerW = kGlassW - 28;
    // A level of 0.3 gives h = 58.8 and a surface at y 437.2; 0.62 gives 121.5 and 374.5. The
    // bottom corners have radius 10, so a level above 0 should be at least about 0.051 to leave
    // room for them.
    if (level > 0) {
        const double h = innerH * level;
        cairo_new_path(cr);
        const double ly = innerTop + innerH - h;
        cairo_move_to(cr, innerX, ly);
        cairo_line_to(cr, innerX, ly + h - 10);
        cairo_arc_negative(cr, innerX + 10, ly + h - 10, 10, M_PI, M_PI / 2);
        cairo_arc_negative(cr, innerX + innerW - 10, ly + h - 10, 10, M_PI / 2, 0);
        cairo_line_to(cr, innerX + innerW, ly);
        cairo_close_path(cr);
        // The gradient spans just the liquid, not the whole glass, so a low level still runs
        // through both colours.
        setVerticalGradient(cr, innerTop + innerH - h, innerTop + innerH, top, bottom);
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    roundedRect(cr, innerX + 12, innerTop + 14, 10, innerH - 40, 5);
    setColor(cr, palette::kWhite, 0.45);
    cairo_fill(cr);
    cairo_new_path(cr);
    // The path stays open at the top, which leaves the glass without a lid. It is inset by 3, half
    // the line width, so the outer edge of the stroke meets the edge of the body.
    cairo_move_to(cr, x + 3, y - 8);
    cairo_line_to(cr, x + 3, y + kGlassH - 18);
    cairo_arc_negative(cr, x + 18, y + kGlassH - 18, 15, M_PI, M_PI / 2);
    cairo_arc_negative(cr, x + kGlassW - 18, y + kGlassH - 18, 15, M_PI / 2, 0);
    cairo_line_to(cr, x + kGlassW - 3, y - 8);
    cairo_set_line_width(cr, 6);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setColor(cr, palette::kWhite);
    cairo_stroke(cr);
}

// A jug whose spout is at the local origin, body to the lower left; turned by angle (radians).
void pitcher(cairo_t* cr, double sx, double sy, double angle, Rgb accent, Rgb deep, Rgb tint, bool mirrored) {
    cairo_save(cr);
    cairo_translate(cr, sx, sy);
    // Cairo applies the latest transform to the points first: the jug is rotated, then mirrored,
    // then moved to the spout's place. The same positive angle therefore tips a mirrored jug the
    // other way, and the spout stays at (sx, sy).
    if (mirrored) cairo_scale(cr, -1, 1);
    cairo_rotate(cr, angle);
    cairo_new_path(cr);
    // The handle comes first so that the body overlaps its inner ends.
    cairo_move_to(cr, -118, 30);
    cairo_curve_to(cr, -150, 28, -150, 110, -118, 108);
    cairo_set_line_width(cr, 14);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColor(cr, accent);
    cairo_stroke(cr);
    cairo_new_path(cr);
    roundedRect(cr, -120, 8, 110, 138, 22);
    setColor(cr, tint);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 5);
    setColor(cr, deep);
    cairo_stroke(cr);
    cairo_new_path(cr);
    roundedRect(cr, -104, 40, 78, 96, 14);
    setColor(cr, accent, 0.8);
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, -16, 4);
    cairo_line_to(cr, 4, -2);
    cairo_line_to(cr, -10, 24);
    cairo_close_path(cr);
    setColor(cr, accent);
    cairo_fill(cr);
    cairo_new_path(cr);
    roundedRect(cr, -126, 0, 122, 16, 8);
    setColor(cr, accent);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 4);
    setColor(cr, deep);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// Goes down the left edge and back up the right one. Both use the same sine, so the ribbon stays
// 14 wide while it sways by 2 to either side. On the emptied path the first line_to acts as a
// move_to. With y0 below y1 on the page nothing is drawn.
void stream(cairo_t* cr, double x, double y0, double y1, Rgb color) {
    cairo_new_path(cr);
    for (double y = y0; y <= y1; y += 4) cairo_line_to(cr, x - 7 + 2 * std::sin(y / 14), y);
    for (double y = y1; y >= y0; y -= 4) cairo_line_to(cr, x + 7 + 2 * std::sin(y / 14), y);
    cairo_close_path(cr);
    setColor(cr, color);
    cairo_fill(cr);
}

// A hand pointing down with its fingertip at (fx, fy).
void hand(cairo_t* cr, double fx, double fy) {
    // The fingertip is the origin, so turning and scaling leave it on (fx, fy). The scale also
    // widens the outlines, from 4 to 4.8.
    cairo_save(cr);
    cairo_translate(cr, fx, fy);
    cairo_rotate(cr, -0.18);
    cairo_scale(cr, 1.2, 1.2);
    // Drawn in this order, each over the ones before: the pointing finger comes last so that its
    // outline stays whole over the palm. The palm alone is given a shadow.
    const PathFn shapes[] = {
        [](cairo_t* p) { roundedRect(p, -36, -190, 112, 100, 34); },  // palm
        [](cairo_t* p) { roundedRect(p, -58, -176, 34, 76, 17); },    // thumb
        [](cairo_t* p) { roundedRect(p, 14, -128, 24, 46, 12); },     // folded fingers
        [](cairo_t* p) { roundedRect(p, 36, -124, 24, 42, 12); },
        [](cairo_t* p) { roundedRect(p, 56, -122, 22, 38, 11); },
        [](cairo_t* p) { roundedRect(p, -17, -138, 34, 140, 17); },   // pointing finger
    };
    softShadow(cr, shapes[0], 8, 0.25, 4, 6);
    // The sleeve.
    cairo_new_path(cr);
    // Reaches 14 units below the top of the palm, which is painted afterwards and covers the seam.
    roundedRect(cr, -42, -236, 124, 60, 14);
    setColor(cr, palette::kColdDeep);
    cairo_fill(cr);
    for (const auto& s : shapes) {
        cairo_new_path(cr);
        s(cr);
        setColor(cr, palette::kSkin);
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 4);
        setColor(cr, palette::kSkinLine);
        cairo_stroke(cr);
    }
    cairo_new_path(cr);
    roundedRect(cr, -9, -26, 18, 18, 7);
    setColor(cr, palette::kWhite, 0.7);
    cairo_fill(cr);
    cairo_restore(cr);
}

// The rings grow and fade outwards, from 26 by 10 at opacity 0.9 to 62 by 24 at 0.4. Call it
// before hand, so that the finger covers them.
void ripples(cairo_t* cr, double x, double y) {
    for (int i = 0; i < 3; ++i) {
        cairo_new_path(cr);
        ellipsePath(cr, x, y, 26 + i * 18, 10 + i * 7);
        cairo_set_line_width(cr, 5);
        setColor(cr, palette::kWhite, 0.9 - i * 0.25);
        cairo_stroke(cr);
    }
}

// A white arrow with a dark rim, from (x, y0) to (x, y1).
void arrow(cairo_t* cr, double x, double y0, double y1) {
    // The sign puts the barbs behind the tip: an arrow from 380 up to 300 has them at y 320, one
    // from 420 down to 500 at y 480.
    const double dir = y1 < y0 ? -1 : 1;
    // Strokes the same path twice, 18 wide in dark and then 9 wide in white, which leaves a rim of
    // 4.5 on each side.
    for (int pass = 0; pass < 2; ++pass) {
        cairo_new_path(cr);
        cairo_move_to(cr, x, y0);
        cairo_line_to(cr, x, y1);
        cairo_move_to(cr, x - 20, y1 - dir * 20);
        cairo_line_to(cr, x, y1);
        cairo_line_to(cr, x + 20, y1 - dir * 20);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_width(cr, pass == 0 ? 18 : 9);
        if (pass == 0)
            setColor(cr, palette::kInk, 0.55);
        else
            setColor(cr, palette::kWhite);
        cairo_stroke(cr);
    }
}

void drawHoldHot(cairo_t* cr) {
    backdrop(cr);
    glass(cr, 0.3, palette::kHotDeep, palette::kHot);
    // Ends at y 440, just under the surface at 437.2, so no gap shows. The pitcher is drawn
    // afterwards and covers the upper end. A change of level needs a new end here.
    stream(cr, 218, 214, 440, palette::kHot);
    pitcher(cr, 214, 210, 0.7, palette::kHot, palette::kHotDeep, palette::kHotLight, false);
    ripples(cr, 470, 590);
    hand(cr, 470, 590);
}

void drawHoldCold(cairo_t* cr) {
    backdrop(cr);
    glass(cr, 0.62, palette::kHotDeep, hex(0xc77dd0));
    // Ends just below the surface at y 374.5. The stream and the mirrored jug sit opposite those
    // of the hot page about the glass centre: 218 becomes 282, and 214 becomes 286.
    stream(cr, 282, 214, 378, palette::kCold);
    pitcher(cr, 286, 210, 0.7, palette::kCold, palette::kColdDeep, palette::kColdLight, true);
    arrow(cr, 540, 380, 300);
    arrow(cr, 540, 420, 500);
    ripples(cr, 470, 590);
    hand(cr, 470, 590);
}

void check(cairo_t* cr, double cx, double cy) {
    const PathFn disc = [=](cairo_t* p) { cairo_arc(p, cx, cy, 46, 0, 2 * M_PI); };
    softShadow(cr, disc, 6, 0.3, 0, 5);
    cairo_new_path(cr);
    // The disc's arc would be joined by a line to any point left in the path, hence the new path
    // before it.
    disc(cr);
    setColor(cr, palette::kGood);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 7);
    setColor(cr, palette::kWhite);
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, cx - 22, cy + 2);
    cairo_line_to(cr, cx - 6, cy + 18);
    cairo_line_to(cr, cx + 24, cy - 16);
    cairo_set_line_width(cr, 11);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Still uses the white set for the rim, so a colour change between the two strokes would also
    // change the tick.
    cairo_stroke(cr);
}

void drawLift(cairo_t* cr) {
    backdrop(cr);
    glass(cr, 0.93, hex(0xff5a5a), hex(0xffa0b4));
    check(cr, 250, 200);
    hand(cr, 470, 500);
    arrow(cr, 548, 470, 330);
}

}  // namespace

PictureJobs tutorialPictures() {
    return {{kTutorialHoldHot, drawHoldHot}, {kTutorialHoldCold, drawHoldCold}, {kTutorialLift, drawLift}};
}

}  // namespace art
