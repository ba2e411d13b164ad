#pragma once

#include <vector>

#include "engine/Image.h"
#include "engine/Math.h"

namespace platform::sdl {

// A rectangle in an object's local space by its edges.
struct LocalRect {
    float x0, y0, x1, y1;  // left, bottom, right, top
};

// The part of a rectangle an image's fill leaves visible, as a polygon
// that is a fan around its first point; empty when nothing shows.
// Vertical keeps the lower `amount` part, Horizontal the left part,
// Radial360 the sector swept from the top clockwise (or counter-clockwise)
// around the centre. None, or an amount of 1, gives the whole rectangle.
std::vector<engine::Vec2> fillPolygon(const LocalRect& r, engine::FillMethod method, float amount, bool clockwise);

}  // namespace platform::sdl
