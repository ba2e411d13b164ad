#include "platform/sdl/FillShape.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform::sdl {

namespace {

std::vector<engine::Vec2> box(float x0, float y0, float x1, float y1) {
    return {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}};
}

// Clockwise angle from straight up of a direction, in 0..2 pi.
float angleFromTop(float dx, float dy) {
    float a = std::atan2(dx, dy);
    return a < 0 ? a + 2 * std::numbers::pi_v<float> : a;
}

// Where a ray from the centre at that clockwise angle leaves the rectangle.
engine::Vec2 edgePoint(const LocalRect& r, float angle) {
    float cx = (r.x0 + r.x1) / 2, cy = (r.y0 + r.y1) / 2;
    float hw = (r.x1 - r.x0) / 2, hh = (r.y1 - r.y0) / 2;
    float dx = std::sin(angle), dy = std::cos(angle);
    float tx = std::abs(dx) > 1e-9f ? hw / std::abs(dx) : INFINITY;
    float ty = std::abs(dy) > 1e-9f ? hh / std::abs(dy) : INFINITY;
    float t = std::min(tx, ty);
    return {cx + dx * t, cy + dy * t};
}

std::vector<engine::Vec2> radial(const LocalRect& r, float amount, bool clockwise) {
    float cx = (r.x0 + r.x1) / 2, cy = (r.y0 + r.y1) / 2;
    float end = amount * 2 * std::numbers::pi_v<float>;
    // Corners in clockwise order from the top middle, in a right-handed (y up) frame.
    engine::Vec2 corners[4] = {{r.x1, r.y1}, {r.x1, r.y0}, {r.x0, r.y0}, {r.x0, r.y1}};
    std::vector<engine::Vec2> poly{{cx, cy}, {cx, r.y1}};
    for (auto c : corners)
        if (angleFromTop(c.x - cx, c.y - cy) < end) poly.push_back(c);
    poly.push_back(edgePoint(r, end));
    if (!clockwise)
        for (auto& p : poly) p.x = 2 * cx - p.x;  // the mirror image sweeps the other way
    return poly;
}

}  // namespace

std::vector<engine::Vec2> fillPolygon(const LocalRect& r, engine::FillMethod method, float amount, bool clockwise) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (method == engine::FillMethod::None || amount >= 1.0f) return box(r.x0, r.y0, r.x1, r.y1);
    if (amount <= 0.0f) return {};
    switch (method) {
        case engine::FillMethod::Vertical:
            return box(r.x0, r.y0, r.x1, r.y0 + (r.y1 - r.y0) * amount);
        case engine::FillMethod::Horizontal:
            return box(r.x0, r.y0, r.x0 + (r.x1 - r.x0) * amount, r.y1);
        case engine::FillMethod::Radial360:
            return radial(r, amount, clockwise);
        case engine::FillMethod::None:
            break;
    }
    return box(r.x0, r.y0, r.x1, r.y1);
}

}  // namespace platform::sdl
