// Button bases (white face over a grey rim, tinted by the button) and the
// white icons that sit on them.
#include <cmath>

#include "app/art/PictureJob.h"
#include "app/art/desktop/Draw.h"

namespace art {

namespace {

constexpr double kRimDrop = 8;   // how far the rim shows below the face
constexpr double kRimGrey = 0.74;

// Layers from back to front: shadow, rim, face, shading. The face function is called for each of
// the first three, so it must add the same path every time.
void drawBase(cairo_t* cr, const PathFn& face, double height) {
    softShadow(cr, face, 6, 0.3, 0, kRimDrop + 3);
    cairo_save(cr);
    cairo_translate(cr, 0, kRimDrop);
    cairo_new_path(cr);
    face(cr);
    cairo_set_source_rgb(cr, kRimGrey, kRimGrey, kRimGrey);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_new_path(cr);
    face(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill_preserve(cr);
    // A slightly deeper lower half makes the face read as a rounded key.
    cairo_clip(cr);
    cairo_pattern_t* grad = cairo_pattern_create_linear(0, 0, 0, height);
    // Before its first stop a gradient keeps that stop's colour, so the top 45% stays white; from
    // there the black grows to 8% at height.
    cairo_pattern_add_color_stop_rgba(grad, 0.45, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(grad, 1, 0, 0, 0, 0.08);
    cairo_set_source(cr, grad);
    cairo_paint(cr);
    cairo_pattern_destroy(grad);
    // Removes all clipping on the context, also any set by a caller; drawRound and drawPill set
    // none.
    cairo_reset_clip(cr);
}

void drawRound(cairo_t* cr) {
    const double c = kButtonRound.width / 2;
    // The centre sits 6 units above the middle, so in a square picture the face runs from y = 8 to
    // 20 units above the bottom, and the rim to 12 above it.
    drawBase(cr, [c](cairo_t* p) { cairo_arc(p, c, c - kRimDrop / 2 - 2, c - 14, 0, 2 * M_PI); },
             kButtonRound.height - kRimDrop);
}

void drawPill(cairo_t* cr) {
    const double w = kButtonPill.width, h = kButtonPill.height;
    // A radius of half the height makes the ends semicircles. The face ends 22 units above the
    // bottom and the rim 14, which leaves room for the shadow.
    drawBase(cr, [w, h](cairo_t* p) { roundedRect(p, 10, 6, w - 20, h - 28, (h - 28) / 2); }, h - 20);
}

// ---- icons: each draws with the current source, in a 120 x 120 box ----

void strokeWith(cairo_t* cr, double width) {
    // Strokes all sub-paths gathered so far and clears the path, so icons can collect their lines
    // first and draw them in one go.
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void iconPlay(cairo_t* cr) {
    cairo_move_to(cr, 45, 30);
    cairo_line_to(cr, 45, 90);
    cairo_line_to(cr, 92, 60);
    cairo_close_path(cr);
    cairo_set_line_width(cr, 12);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
}

void speaker(cairo_t* cr, double x) {
    roundedRect(cr, x, 46, 17, 28, 4);
    cairo_fill(cr);
    cairo_move_to(cr, x + 12, 47);
    cairo_line_to(cr, x + 36, 28);
    cairo_line_to(cr, x + 36, 92);
    cairo_line_to(cr, x + 12, 73);
    cairo_close_path(cr);
    cairo_set_line_width(cr, 6);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
}

void iconSoundOn(cairo_t* cr) {
    speaker(cr, 16);
    for (double r : {16.0, 31.0}) {
        // Without a new sub-path a line would join the end of one wave to the start of the next.
        cairo_new_sub_path(cr);
        cairo_arc(cr, 62, 60, r, -0.85, 0.85);
    }
    strokeWith(cr, 8);
}

void iconSoundOff(cairo_t* cr) {
    speaker(cr, 16);
    cairo_move_to(cr, 74, 48);
    cairo_line_to(cr, 98, 72);
    cairo_move_to(cr, 98, 48);
    cairo_line_to(cr, 74, 72);
    strokeWith(cr, 9);
}

void iconHelp(cairo_t* cr) {
    textPath(cr, "?", 88, 60, 60);
    cairo_fill(cr);
}

void iconShare(cairo_t* cr) {
    cairo_move_to(cr, 84, 33);
    cairo_line_to(cr, 36, 60);
    cairo_line_to(cr, 84, 87);
    // Must come before the dots are added, or they would be outlined too and grow.
    strokeWith(cr, 8);
    for (auto [x, y] : {std::pair{84.0, 33.0}, {36.0, 60.0}, {84.0, 87.0}}) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, x, y, 13, 0, 2 * M_PI);
    }
    cairo_fill(cr);
}

void star(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < 10; ++i) {
        // Starts at the top and steps 36 degrees; even corners are tips, odd ones lie at 45% of
        // the radius. For r = 15 the two distances are 15 and 6.75.
        const double a = -M_PI / 2 + i * M_PI / 5;
        const double rr = (i % 2 == 0) ? r : r * 0.45;
        cairo_line_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
    }
    cairo_close_path(cr);
}

void iconLeaderboard(cairo_t* cr) {
    roundedRect(cr, 22, 60, 24, 38, 5);
    roundedRect(cr, 48, 44, 24, 54, 5);
    roundedRect(cr, 74, 70, 24, 28, 5);
    star(cr, 60, 24, 15);
    cairo_fill(cr);
}

void iconMoreGames(cairo_t* cr) {
    for (double x : {22.0, 62.0})
        for (double y : {22.0, 62.0}) roundedRect(cr, x, y, 36, 36, 9);
    cairo_fill(cr);
}

void iconBack(cairo_t* cr) {
    cairo_move_to(cr, 60, 30);
    cairo_line_to(cr, 30, 60);
    cairo_line_to(cr, 60, 90);
    cairo_move_to(cr, 32, 60);
    cairo_line_to(cr, 92, 60);
    strokeWith(cr, 13);
}

void iconRestart(cairo_t* cr) {
    // The ring leaves a gap of 0.9 radians, about 52 degrees, centred on the top.
    const double cx = 60, cy = 62, r = 29, start = -M_PI / 2 + 0.45;
    cairo_arc(cr, cx, cy, r, start, start + 2 * M_PI - 0.9);
    strokeWith(cr, 12);
    // Arrow head at the open end, pointing along the turn.
    const double a = start + 2 * M_PI - 0.9;
    const double tx = cx + r * std::cos(a), ty = cy + r * std::sin(a);
    const double dx = -std::sin(a), dy = std::cos(a);  // direction of the turn
    const double nx = std::cos(a), ny = std::sin(a);
    // The tip lies 18 units ahead of the ring's end; the base is 30 wide and set 4 back, so it
    // overlaps the end.
    cairo_move_to(cr, tx + dx * 18, ty + dy * 18);
    cairo_line_to(cr, tx + nx * 15 - dx * 4, ty + ny * 15 - dy * 4);
    cairo_line_to(cr, tx - nx * 15 - dx * 4, ty - ny * 15 - dy * 4);
    cairo_close_path(cr);
    cairo_set_line_width(cr, 4);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
}

void iconClose(cairo_t* cr) {
    cairo_move_to(cr, 36, 36);
    cairo_line_to(cr, 84, 84);
    cairo_move_to(cr, 84, 36);
    cairo_line_to(cr, 36, 84);
    strokeWith(cr, 14);
}

// An icon in white over a faint shadow, scaled from its 120-unit box.
PictureJob icon(const PictureSpec& spec, void (*draw)(cairo_t*)) {
    // The spec and the function pointer are copied into the job, so it does not depend on the
    // arguments living on. The icon runs twice with different sources, so a draw function must not
    // set its own.
    return {spec, [spec, draw](cairo_t* cr) {
                cairo_scale(cr, spec.width / 120.0, spec.height / 120.0);
                cairo_save(cr);
                cairo_translate(cr, 0, 3);
                cairo_set_source_rgba(cr, 0.2, 0.05, 0, 0.22);
                draw(cr);
                cairo_restore(cr);
                // A restore brings back the source and the transform but not the path, so
                // leftovers are dropped here.
                cairo_new_path(cr);
                cairo_set_source_rgb(cr, 1, 1, 1);
                draw(cr);
            }};
}

}  // namespace

PictureJobs buttonPictures() {
    return {{kButtonRound, drawRound},
            {kButtonPill, drawPill},
            icon(kIconPlay, iconPlay),
            icon(kIconSoundOn, iconSoundOn),
            icon(kIconSoundOff, iconSoundOff),
            icon(kIconHelp, iconHelp),
            icon(kIconShare, iconShare),
            icon(kIconLeaderboard, iconLeaderboard),
            icon(kIconMoreGames, iconMoreGames),
            icon(kIconBack, iconBack),
            icon(kIconRestart, iconRestart),
            icon(kIconClose, iconClose)};
}

}  // namespace art
