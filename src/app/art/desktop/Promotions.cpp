// The built-in promotional cards of the maker's other apps, and the tile behind
// the promotion block's icon. A card is a white-bordered picture: the app's
// title at the top, a scene of the app, and a call to action at the bottom,
// laid out for its own shape so that portrait and landscape both read well.
#include <algorithm>
#include <cmath>
#include <string>

#include "app/art/PictureJob.h"
#include "app/art/desktop/Draw.h"

namespace art {

namespace {

// Fixed in card units, so the border stays 14 wide whatever the card's size; drawCard insets the
// scene by it and callToAction measures the pill's distance from the bottom edge with it.
constexpr double kBorder = 14;  // white border around the scene

// Where a scene's things go: the card is w x h; the title band ends at top. y(f)
// maps a height fraction of a portrait card into the space below the band, and
// unit is the size things scale with, so a landscape card keeps them clear of the title.
struct Frame {
    // w and h cover the whole card, border included, so a scene may paint right up to the edges
    // and leave the trimming to drawCard's clip.
    double w, h, top, unit;
    // Linear from top at f = 0.22 to h at f = 1. With h = 600 and top = 213.5, y(0.61) is 213.5 +
    // 0.5 * 386.5 = 406.75. When top is exactly 0.22 * h the result is plain f * h. Fractions
    // below 0.22 land inside the title band.
    double y(double f) const { return top + (f - kPortraitTop) / (1 - kPortraitTop) * (h - top); }
    // Also the smallest share of the height that drawCard gives the title band, so changing it
    // moves both the band and everything placed through y().
    static constexpr double kPortraitTop = 0.22;
};

// Draws the scene of one app over the whole card.
using SceneFn = void (*)(cairo_t*, const Frame&);

// The strings are literals and the scene is a plain function pointer, so a Promo can be a
// compile-time constant and be copied freely into a job.
struct Promo {
    const char* title;
    const char* tagline;
    Rgb titleColor;
    Rgb action;  // colour of the call-to-action pill
    SceneFn scene;
};

// Starts a sub-path so that no line is drawn from the current point to the arc. It does not clear
// the path: callers begin with cairo_new_path, and can then add several circles to one fill, as
// cloud does.
void circle(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
}

// Cairo transforms points as they are added and keeps the path across a restore, so the ellipse
// survives while the scaling does not, and a later stroke keeps an even width. Both radii must be
// non-zero, or the matrix cannot be inverted.
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    circle(cr, 0, 0, 1);
    cairo_restore(cr);
}

// Uses up the current path and leaves the colour set as the source.
void fillWith(cairo_t* cr, Rgb c, double alpha = 1.0) {
    setColor(cr, c, alpha);
    cairo_fill(cr);
}

// The largest size up to maxSize at which text fits width.
double fittedSize(cairo_t* cr, const std::string& text, double maxSize, double width) {
    // Measures once at maxSize and scales down, taking width to grow in proportion to size: 400
    // wide at size 60 with 300 available gives 45. Empty text has no width and returns maxSize.
    // The context is left with this font at maxSize, not at the returned size.
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, maxSize);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text.c_str(), &ext);
    return ext.width <= width ? maxSize : maxSize * width / ext.width;
}

// ---- Bubble Bay: a sea with bubbles, two fish, seaweed and sand ----

void fish(cairo_t* cr, double cx, double cy, double size, Rgb body, bool facingLeft) {
    // Drawn around the origin facing right, then flipped by the negative x scale when it should
    // face left, so one set of coordinates serves both. From tail to nose it is 1.57 times size
    // long.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    if (facingLeft) cairo_scale(cr, -1, 1);
    cairo_new_path(cr);
    cairo_move_to(cr, -size * 0.55, 0);
    cairo_line_to(cr, -size * 0.95, -size * 0.32);
    cairo_line_to(cr, -size * 0.95, size * 0.32);
    cairo_close_path(cr);
    fillWith(cr, body);
    cairo_new_path(cr);
    // The body reaches back to -0.62 of size, past the tail's tip at -0.55, so the two join
    // without a gap.
    ellipse(cr, 0, 0, size * 0.62, size * 0.4);
    fillWith(cr, body);
    cairo_new_path(cr);
    ellipse(cr, size * 0.05, size * 0.12, size * 0.42, size * 0.2);
    fillWith(cr, palette::kWhite, 0.3);
    cairo_new_path(cr);
    circle(cr, size * 0.3, -size * 0.1, size * 0.11);
    fillWith(cr, palette::kWhite);
    cairo_new_path(cr);
    circle(cr, size * 0.33, -size * 0.1, size * 0.055);
    fillWith(cr, hex(0x1d2b4f));
    cairo_restore(cr);
}

void bubble(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_path(cr);
    circle(cr, cx, cy, r);
    setColor(cr, palette::kWhite, 0.2);
    cairo_fill_preserve(cr);
    // The outline follows the radius but stays at least 2 wide: radius 10 would give 1.2 and is
    // raised to 2, while radius 30 gives 3.6.
    cairo_set_line_width(cr, std::max(2.0, r * 0.12));
    setColor(cr, palette::kWhite, 0.85);
    cairo_stroke(cr);
    cairo_new_path(cr);
    circle(cr, cx - r * 0.35, cy - r * 0.35, r * 0.2);
    fillWith(cr, palette::kWhite, 0.9);
}

// Painted from back to front: water, light, seaweed, sand, fish, bubbles. Sea floor and light are
// placed by the card's full height, while fish, bubbles and weed tips go through f.y to keep below
// the title band.
void bubbleBay(cairo_t* cr, const Frame& f) {
    const double w = f.w, h = f.h, u = f.unit;
    cairo_rectangle(cr, 0, 0, w, h);
    setVerticalGradient(cr, 0, h, hex(0x84e6f2), hex(0x1c58b8));
    cairo_fill(cr);
    // Light falling through the water.
    for (int i = 0; i < 3; ++i) {
        const double x = w * (0.15 + 0.3 * i);
        cairo_new_path(cr);
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x + w * 0.12, 0);
        cairo_line_to(cr, x + w * 0.3, h * 0.8);
        cairo_line_to(cr, x + w * 0.08, h * 0.8);
        cairo_close_path(cr);
        fillWith(cr, palette::kWhite, 0.08);
    }
    for (int i = 0; i < 5; ++i) {
        const double x = w * (0.08 + 0.21 * i);
        cairo_new_path(cr);
        // The weeds are rooted at the card's bottom edge; the sand painted next covers their lower
        // ends.
        cairo_move_to(cr, x, h);
        cairo_curve_to(cr, x - u * 0.06, f.y(0.85), x + u * 0.06, f.y(0.78), x, f.y(0.66));
        cairo_set_line_width(cr, u * 0.035);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        setColor(cr, hex(0x35b36a));
        cairo_stroke(cr);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, 0, h * 0.8);
    for (int i = 0; i <= 8; ++i) cairo_line_to(cr, w * i / 8.0, h * (0.8 + 0.015 * std::sin(i * 1.7)));
    cairo_line_to(cr, w, h);
    cairo_line_to(cr, 0, h);
    cairo_close_path(cr);
    fillWith(cr, hex(0xf6d58e));
    fish(cr, w * 0.4, f.y(0.56), u * 0.22, hex(0xff8a3d), false);
    fish(cr, w * 0.74, f.y(0.4), u * 0.13, hex(0xffd23f), true);
    // Each row is a fraction of the width, a height fraction for f.y, and a radius in units.
    // Heights start at 0.25, above the 0.22 that marks the band's edge, so every centre lies below
    // the title.
    const double bubbles[][3] = {{0.18, 0.3, 0.06},  {0.3, 0.42, 0.035}, {0.62, 0.62, 0.05}, {0.82, 0.58, 0.03},
                                 {0.55, 0.3, 0.075}, {0.86, 0.25, 0.045}, {0.2, 0.7, 0.04},  {0.45, 0.74, 0.025}};
    for (const auto& b : bubbles) bubble(cr, w * b[0], f.y(b[1]), u * b[2]);
}

// ---- Paper Kites: kites over green hills under a warm sky ----

void kite(cairo_t* cr, double cx, double cy, double size, double angle, Rgb light, Rgb dark) {
    // The string first, so that it runs under the kite.
    cairo_new_path(cr);
    // The string and its bows are drawn before the rotation, so they hang straight down while only
    // the sail tilts by angle.
    cairo_move_to(cr, cx, cy + size * 0.6);
    cairo_curve_to(cr, cx - size * 0.6, cy + size * 1.8, cx + size * 0.7, cy + size * 2.4, cx + size * 0.1,
                   cy + size * 3.4);
    cairo_set_line_width(cr, 3);
    setColor(cr, hex(0x5a4a6a), 0.6);
    cairo_stroke(cr);
    for (int i = 1; i <= 3; ++i) {
        // The three bows sit 1.25, 1.9 and 2.55 sizes below the kite's centre, swaying sideways by
        // at most 0.15 of size.
        const double t = i / 4.0, bx = cx + size * 0.15 * std::sin(i * 2.0), by = cy + size * (0.6 + 2.6 * t);
        cairo_new_path(cr);
        cairo_move_to(cr, bx, by);
        cairo_line_to(cr, bx - size * 0.14, by - size * 0.08);
        cairo_line_to(cr, bx - size * 0.14, by + size * 0.08);
        cairo_close_path(cr);
        cairo_move_to(cr, bx, by);
        cairo_line_to(cr, bx + size * 0.14, by - size * 0.08);
        cairo_line_to(cr, bx + size * 0.14, by + size * 0.08);
        cairo_close_path(cr);
        fillWith(cr, dark);
    }
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    const double top = -size * 0.7, bottom = size * 0.6, half = size * 0.45, mid = -size * 0.15;
    // Outer edges of the four sail panels: upper left, upper right, lower left, lower right. Each
    // is closed through (0, mid), where the spars cross, and panels 0 and 3 share the light colour
    // so that the shades alternate around the crossing.
    const double quads[4][4] = {{0, top, -half, mid}, {0, top, half, mid}, {-half, mid, 0, bottom}, {half, mid, 0, bottom}};
    for (int i = 0; i < 4; ++i) {
        cairo_new_path(cr);
        cairo_move_to(cr, quads[i][0], quads[i][1]);
        cairo_line_to(cr, quads[i][2], quads[i][3]);
        cairo_line_to(cr, 0, mid);
        cairo_close_path(cr);
        fillWith(cr, (i == 0 || i == 3) ? light : dark);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, 0, top);
    cairo_line_to(cr, half, mid);
    cairo_line_to(cr, 0, bottom);
    cairo_line_to(cr, -half, mid);
    cairo_close_path(cr);
    // The spars join the outline's path so that one stroke paints them all; separate strokes at
    // 0.9 alpha would show brighter where they cross.
    cairo_move_to(cr, 0, top);
    cairo_line_to(cr, 0, bottom);
    cairo_move_to(cr, -half, mid);
    cairo_line_to(cr, half, mid);
    cairo_set_line_width(cr, 3);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setColor(cr, palette::kWhite, 0.9);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// The circles and the rectangle that fills in the base run in the same direction and are filled as
// one path, so their overlaps do not show through the 0.92 alpha.
void cloud(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_path(cr);
    circle(cr, cx - r, cy + r * 0.2, r * 0.7);
    circle(cr, cx, cy - r * 0.2, r);
    circle(cr, cx + r, cy + r * 0.2, r * 0.75);
    cairo_rectangle(cr, cx - r, cy + r * 0.2, 2 * r, r * 0.7);
    fillWith(cr, palette::kWhite, 0.92);
}

void paperKites(cairo_t* cr, const Frame& f) {
    const double w = f.w, h = f.h, u = f.unit;
    cairo_rectangle(cr, 0, 0, w, h);
    setVerticalGradient(cr, 0, h, hex(0x7fcaff), hex(0xfff0c4));
    cairo_fill(cr);
    cairo_new_path(cr);
    circle(cr, w * 0.8, f.y(0.3), u * 0.16);
    fillWith(cr, palette::kWhite, 0.35);
    cairo_new_path(cr);
    circle(cr, w * 0.8, f.y(0.3), u * 0.1);
    fillWith(cr, hex(0xffd34d));
    cloud(cr, w * 0.22, f.y(0.33), u * 0.07);
    cloud(cr, w * 0.68, f.y(0.52), u * 0.055);
    cairo_new_path(cr);
    // Both hills are ellipses wider than the card is left to show, with crests at 0.75 and 0.8 of
    // the height; the clip cuts off the rest.
    ellipse(cr, w * 0.25, h * 0.95, w * 0.6, h * 0.2);
    fillWith(cr, hex(0x8ad26f));
    cairo_new_path(cr);
    ellipse(cr, w * 0.85, h * 1.0, w * 0.6, h * 0.2);
    fillWith(cr, hex(0x55b25e));
    kite(cr, w * 0.3, f.y(0.45), u * 0.17, -0.25, hex(0xff7a7f), hex(0xe04a55));
    kite(cr, w * 0.62, f.y(0.3), u * 0.13, 0.2, hex(0xffd46b), hex(0xf2a93b));
    kite(cr, w * 0.8, f.y(0.55), u * 0.1, 0.35, hex(0xa98cff), hex(0x7a5ce0));
}

// ---- Sprout Garden: flower pots in the sun ----

void flower(cairo_t* cr, double cx, double cy, double r, Rgb petals) {
    for (int i = 0; i < 5; ++i) {
        // Petals are 72 degrees apart, and subtracting a quarter turn points the first one
        // straight up.
        const double a = i * 2 * M_PI / 5 - M_PI / 2;
        cairo_new_path(cr);
        circle(cr, cx + std::cos(a) * r, cy + std::sin(a) * r, r * 0.75);
        fillWith(cr, petals);
    }
    cairo_new_path(cr);
    circle(cr, cx, cy, r * 0.6);
    fillWith(cr, hex(0xffe27a));
}

// baseY is the pot's bottom and size its height; the stem rises from the rim. With baseY 500, size
// 100 and stem 120, the rim is at 400, the flower's centre at 280 and its top petal reaches 241.5.
// The pot is painted last, so its rim hides the foot of the stem.
void pot(cairo_t* cr, double cx, double baseY, double size, double stem, Rgb petals) {
    const double top = baseY - size;
    cairo_new_path(cr);
    cairo_move_to(cr, cx, top);
    cairo_curve_to(cr, cx - size * 0.2, top - stem * 0.4, cx + size * 0.2, top - stem * 0.7, cx, top - stem);
    cairo_set_line_width(cr, size * 0.08);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColor(cr, hex(0x3f9e4a));
    cairo_stroke(cr);
    cairo_new_path(cr);
    ellipse(cr, cx - size * 0.22, top - stem * 0.45, size * 0.22, size * 0.1);
    ellipse(cr, cx + size * 0.22, top - stem * 0.65, size * 0.22, size * 0.1);
    fillWith(cr, hex(0x5cc35e));
    flower(cr, cx, top - stem, size * 0.22, petals);
    cairo_new_path(cr);
    cairo_move_to(cr, cx - size * 0.5, top + size * 0.18);
    cairo_line_to(cr, cx + size * 0.5, top + size * 0.18);
    cairo_line_to(cr, cx + size * 0.36, baseY);
    cairo_line_to(cr, cx - size * 0.36, baseY);
    cairo_close_path(cr);
    fillWith(cr, hex(0xd9653b));
    cairo_new_path(cr);
    roundedRect(cr, cx - size * 0.58, top, size * 1.16, size * 0.24, size * 0.06);
    fillWith(cr, hex(0xeb8455));
}

void sproutGarden(cairo_t* cr, const Frame& f) {
    const double w = f.w, h = f.h, u = f.unit;
    cairo_rectangle(cr, 0, 0, w, h);
    setVerticalGradient(cr, 0, h, hex(0xffc59c), hex(0xfff4d8));
    cairo_fill(cr);
    cairo_new_path(cr);
    circle(cr, w * 0.2, f.y(0.32), u * 0.17);
    fillWith(cr, hex(0xfff3a0), 0.4);
    cairo_new_path(cr);
    circle(cr, w * 0.2, f.y(0.32), u * 0.11);
    fillWith(cr, hex(0xffb347));
    const double ground = h * 0.76;
    cairo_new_path(cr);
    cairo_move_to(cr, 0, ground);
    for (int i = 0; i <= 10; ++i) cairo_line_to(cr, w * i / 10.0, ground - h * 0.012 * std::sin(i * 2.3));
    cairo_line_to(cr, w, h);
    cairo_line_to(cr, 0, h);
    cairo_close_path(cr);
    fillWith(cr, hex(0x6cc15a));
    cairo_new_path(cr);
    // Starts a little below the wavy grass line to leave a green strip, and runs past the card's
    // bottom, where the clip ends it.
    cairo_rectangle(cr, 0, ground + h * 0.03, w, h);
    fillWith(cr, hex(0x9a6544));
    // Stems stop short of the title band, so the flowers stay clear of the words on a wide card.
    const auto stem = [&](double base, double size, double wanted) {
        // Takes at most 72% of the space between rim and title band, leaving the rest for the
        // flower head. With 200 free, a wanted 180 becomes 144, while a wanted 90 is kept.
        return std::min(wanted, (base - size - f.top) * 0.72);
    };
    pot(cr, w * 0.27, ground + h * 0.06, u * 0.2, stem(ground + h * 0.06, u * 0.2, u * 0.25), hex(0xff7eb6));
    pot(cr, w * 0.52, ground + h * 0.07, u * 0.24, stem(ground + h * 0.07, u * 0.24, u * 0.36), hex(0x6ec6ff));
    pot(cr, w * 0.77, ground + h * 0.06, u * 0.18, stem(ground + h * 0.06, u * 0.18, u * 0.2), hex(0xffd23f));
}

// ---- the card around a scene ----

void callToAction(cairo_t* cr, double w, double h, double u, Rgb colour) {
    // u here is the card's shorter side, not the frame's unit. A 600 by 900 card gets a pill of
    // 372 by 78 at x = 114, y = 778.
    const double pillW = std::min(w * 0.62, u * 0.62), pillH = u * 0.13;
    const double x = (w - pillW) / 2, y = h - kBorder - u * 0.05 - pillH;
    const PathFn pill = [=](cairo_t* c) { roundedRect(c, x, y, pillW, pillH, pillH / 2); };
    softShadow(cr, pill, 8, 0.35, 0, 5);
    cairo_new_path(cr);
    pill(cr);
    setColor(cr, colour);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 5);
    setColor(cr, palette::kWhite);
    cairo_stroke(cr);
    const std::string text = "PLAY FREE";
    cairo_new_path(cr);
    textPath(cr, text, fittedSize(cr, text, pillH * 0.5, pillW * 0.8), w / 2, y + pillH / 2);
    fillWith(cr, palette::kWhite);
}

// The text is measured first because the scene's layout depends on where the tagline ends;
// painting then goes from white card to clipped scene to words and pill.
void drawCard(cairo_t* cr, const PictureSpec& spec, const Promo& promo) {
    const double w = spec.width, h = spec.height, u = std::min(w, h);
    const std::string title = promo.title, tagline = promo.tagline;
    const double titleSize = fittedSize(cr, title, u * 0.15, w * 0.84);
    const double titleY = kBorder + u * 0.05 + titleSize * 0.6;
    const double tagSize = fittedSize(cr, tagline, u * 0.055, w * 0.8);
    const double tagY = titleY + titleSize * 0.55 + tagSize;
    // The band is 22% of the height or as deep as the text needs. If both lines keep their full
    // size on a 900 by 600 card, the tagline sits at 180.5 and top becomes 213.5 instead of 132.
    const double top = std::max(h * Frame::kPortraitTop, tagY + tagSize);

    cairo_new_path(cr);
    roundedRect(cr, 0, 0, w, h, u * 0.07);
    fillWith(cr, palette::kWhite);
    // The save and restore confine the clip to the scene, so a scene may overshoot without
    // touching the white border, and the words and pill are drawn unclipped.
    cairo_save(cr);
    cairo_new_path(cr);
    roundedRect(cr, kBorder, kBorder, w - 2 * kBorder, h - 2 * kBorder, u * 0.06);
    cairo_clip(cr);
    // The unit is the card's width unless the space under the band is tighter: on that 900 by 600
    // card it is 386.5 / 0.78, about 495.
    promo.scene(cr, {w, h, top, std::min(w, (h - top) / (1 - Frame::kPortraitTop))});
    cairo_restore(cr);

    outlinedText(cr, title, titleSize, w / 2, titleY, promo.titleColor, titleSize * 0.08);
    cairo_new_path(cr);
    textPath(cr, tagline, tagSize, w / 2, tagY);
    cairo_set_line_width(cr, tagSize * 0.22);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setColor(cr, palette::kWhite, 0.9);
    // Keeps the path for the ink fill, which covers the inner half of the stroke and leaves a
    // white halo around the letters.
    cairo_stroke_preserve(cr);
    fillWith(cr, palette::kInk);
    callToAction(cr, w, h, u, promo.action);
}

PictureJob card(const PictureSpec& spec, const Promo& promo) {
    // Captures copies, so the job does not depend on the caller's arguments when it is drawn
    // later.
    return {spec, [spec, promo](cairo_t* cr) { drawCard(cr, spec, promo); }};
}

void drawIconFrame(cairo_t* cr) {
    // The side comes from the width alone, which keeps the tile square; its top margin is 8.4
    // against 12 at the sides.
    const double m = 12, s = kPromoteIconFrame.width - 2 * m;
    const PathFn tile = [=](cairo_t* c) { roundedRect(c, m, m * 0.7, s, s, 34); };
    softShadow(cr, tile, 9, 0.3, 0, 6);
    cairo_new_path(cr);
    tile(cr);
    fillWith(cr, palette::kWhite);
}

constexpr Promo kBubbleBay{"Bubble Bay", "Pop every bubble!", hex(0x1f6fd1), hex(0xff8a3d), bubbleBay};
constexpr Promo kPaperKites{"Paper Kites", "Fly higher every day!", hex(0xe04a55), hex(0x4cae5a), paperKites};
constexpr Promo kSproutGarden{"Sprout Garden", "Grow a tiny garden!", hex(0x3f9e4a), hex(0xe0703f), sproutGarden};

}  // namespace

// Each app appears twice with the same Promo; only the spec differs, and drawCard derives the
// layout from its size.
PictureJobs promotionPictures() {
    return {card(kPadBubbleBayPortrait, kBubbleBay),     card(kPadBubbleBayLandscape, kBubbleBay),
            card(kPadPaperKitesPortrait, kPaperKites),   card(kPadPaperKitesLandscape, kPaperKites),
            card(kPadSproutGardenPortrait, kSproutGarden), card(kPadSproutGardenLandscape, kSproutGarden),
            {kPromoteIconFrame, drawIconFrame}};
}

}  // namespace art
