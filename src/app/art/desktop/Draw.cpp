/*
 * Shared cairo helpers: some append shapes or text to the current path, some set the source, and
 * softShadow and outlinedText paint. Shadows work from a path function rather than a finished
 * path, because the shape is built on a small separate mask as well as on the picture. Such a
 * function must therefore draw on the context it is given. A shadow has to be painted before the
 * shape that covers it.
 */
#include "app/art/desktop/Draw.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace art {

void setColor(cairo_t* cr, Rgb c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // A larger radius would make the corners overlap: a 16 x 30 box asked for 18 gets 8.
    r = std::min(r, std::min(w, h) / 2);
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

namespace {

// One box-blur pass of radius r along rows (step 1) or columns (step stride) of an A8 buffer.
void boxPass(std::vector<unsigned char>& buf, int lines, int length, int lineStep, int step, int r) {
    // Results overwrite the buffer while the sliding sum still needs the old values behind it, so
    // each line is copied first.
    std::vector<int> line(static_cast<std::size_t>(length));
    const int window = 2 * r + 1;
    for (int l = 0; l < lines; ++l) {
        unsigned char* base = buf.data() + static_cast<std::ptrdiff_t>(l) * lineStep;
        for (int i = 0; i < length; ++i) line[static_cast<std::size_t>(i)] = base[static_cast<std::ptrdiff_t>(i) * step];
        int sum = 0;
        for (int i = -r; i <= r; ++i)
            if (i >= 0 && i < length) sum += line[static_cast<std::size_t>(i)];
        for (int i = 0; i < length; ++i) {
            base[static_cast<std::ptrdiff_t>(i) * step] = static_cast<unsigned char>(sum / window);
            const int out = i - r, in = i + r + 1;
            if (out >= 0) sum -= line[static_cast<std::size_t>(out)];
            if (in < length) sum += line[static_cast<std::size_t>(in)];
        }
    }
}

}  // namespace

void softShadow(cairo_t* cr, const PathFn& path, double spread, double alpha, double dx, double dy, Rgb color) {
    // Drawn at a quarter of the resolution and blurred: soft edges cost almost nothing there.
    constexpr int kDown = 4;
    cairo_surface_t* target = cairo_get_target(cr);
    const int w = cairo_image_surface_get_width(target) / kDown + 1;
    const int h = cairo_image_surface_get_height(target) / kDown + 1;
    cairo_matrix_t userToDevice;
    cairo_get_matrix(cr, &userToDevice);
    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
    cairo_t* m = cairo_create(mask);
    cairo_scale(m, 1.0 / kDown, 1.0 / kDown);
    // Points are shifted first, then taken to device pixels, then shrunk, so dx and dy are in the
    // caller's units.
    cairo_transform(m, &userToDevice);
    cairo_translate(m, dx, dy);
    path(m);
    cairo_set_source_rgba(m, 0, 0, 0, 1);
    cairo_set_line_join(m, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(m, spread);
    cairo_fill_preserve(m);
    cairo_stroke(m);
    cairo_destroy(m);
    cairo_surface_flush(mask);
    const int stride = cairo_image_surface_get_stride(mask);
    std::vector<unsigned char> buf(cairo_image_surface_get_data(mask),
                                   cairo_image_surface_get_data(mask) + static_cast<std::ptrdiff_t>(stride) * h);
    // The average scale of the transform, from its area factor. A spread of 8 at scale 2 gives 8 x
    // 2 / 4 / 2 = radius 2 in mask pixels.
    const double scale = std::sqrt(std::abs(userToDevice.xx * userToDevice.yy - userToDevice.xy * userToDevice.yx));
    const int r = std::max(1, static_cast<int>(std::lround(spread * scale / kDown / 2)));
    // Repeated box blurs come close to a Gaussian.
    for (int pass = 0; pass < 3; ++pass) {
        boxPass(buf, h, w, stride, 1, r);
        boxPass(buf, w, h, 1, stride, r);
    }
    std::copy(buf.begin(), buf.end(), cairo_image_surface_get_data(mask));
    cairo_surface_mark_dirty(mask);
    cairo_save(cr);
    // The mask already holds the caller's transform, so only the shrinking is undone.
    cairo_identity_matrix(cr);
    cairo_scale(cr, kDown, kDown);
    setColor(cr, color, alpha);
    cairo_mask_surface(cr, mask, 0, 0);
    cairo_restore(cr);
    cairo_surface_destroy(mask);
}

void setVerticalGradient(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom, double alpha) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(g, 0, top.r, top.g, top.b, alpha);
    cairo_pattern_add_color_stop_rgba(g, 1, bottom.r, bottom.g, bottom.b, alpha);
    cairo_set_source(cr, g);
    cairo_pattern_destroy(g);
}

void textPath(cairo_t* cr, const std::string& text, double size, double cx, double cy) {
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text.c_str(), &ext);
    // Centres the visible ink, not the advance. Ink 40 wide with a bearing of 2 around cx = 100
    // has its origin at 78, and so covers 80 to 120.
    cairo_move_to(cr, cx - ext.width / 2 - ext.x_bearing, cy - ext.height / 2 - ext.y_bearing);
    cairo_text_path(cr, text.c_str());
}

void outlinedText(cairo_t* cr, const std::string& text, double size, double cx, double cy, Rgb fill,
                  double outline) {
    const PathFn path = [&](cairo_t* c) { textPath(c, text, size, cx, cy); };
    softShadow(cr, path, outline, 0.35, 0, outline * 0.6);
    cairo_new_path(cr);
    path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Doubled because the fill covers the inner half of the stroke.
    cairo_set_line_width(cr, outline * 2);
    setColor(cr, palette::kWhite);
    cairo_stroke_preserve(cr);
    setColor(cr, fill);
    cairo_fill(cr);
}

}  // namespace art
