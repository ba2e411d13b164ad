/*
 * Converts colours between RGB and hue, saturation, value on a wheel of six sectors; for channels
 * in 0..1 a round trip from RGB restores the colour up to rounding, with alpha set to 1.
 */
#include "engine/base/Math.h"

#include <algorithm>

namespace engine {

Color hsvToRgb(float h, float s, float v) {
    if (s == 0.0f) return {v, v, v, 1};
    float hh = h * 6.0f;
    int sector = static_cast<int>(std::floor(hh));
    float f = hh - static_cast<float>(sector);
    float p = v * (1 - s);
    float q = v * (1 - s * f);
    float t = v * (1 - s * (1 - f));
    // The double remainder wraps hues outside 0..1: h = -0.25 gives sector -2 and f = 0.5, hence
    // case 4, just as h = 0.75 does.
    switch (((sector % 6) + 6) % 6) {
        case 0: return {v, t, p, 1};
        case 1: return {q, v, p, 1};
        case 2: return {p, v, t, 1};
        case 3: return {p, q, v, 1};
        case 4: return {t, p, v, 1};
        default: return {v, p, q, 1};
    }
}

void rgbToHsv(const Color& c, float& h, float& s, float& v) {
    float mx = std::max({c.r, c.g, c.b});
    float mn = std::min({c.r, c.g, c.b});
    float d = mx - mn;
    v = mx;
    s = mx > 0 ? d / mx : 0;
    if (d == 0) {
        h = 0;
        return;
    }
    if (mx == c.r)
        h = (c.g - c.b) / d / 6.0f;
    else if (mx == c.g)
        h = (2.0f + (c.b - c.r) / d) / 6.0f;
    else
        h = (4.0f + (c.r - c.g) / d) / 6.0f;
    // Just the red branch can fall below 0, when blue exceeds green: (1, 0, 0.5) gives -0.083,
    // wrapped to 0.917.
    if (h < 0) h += 1.0f;
}

}  // namespace engine
