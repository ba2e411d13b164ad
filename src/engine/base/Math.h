#pragma once

#include <cmath>

namespace engine {

struct Vec2 {
    float x = 0, y = 0;
    friend bool operator==(const Vec2&, const Vec2&) = default;
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    friend bool operator==(const Vec3&, const Vec3&) = default;
    Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vec3 operator*(float k) const { return {x * k, y * k, z * k}; }
};

// Red, green, blue, alpha, each nominally 0..1 (not clamped).
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(const Color&, const Color&) = default;
    static Color white() { return {1, 1, 1, 1}; }
    static Color black() { return {0, 0, 0, 1}; }
    static Color clear() { return {0, 0, 0, 0}; }
};

// Axis-aligned rectangle: x, y of its lower left corner, width, height.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    bool contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
};

// Linear blend of two floats, t unclamped.
inline float lerp(float a, float b, float t) { return a + (b - a) * t; }

// Sine and cosine of an angle in radians, worked out in double and rounded to float,
// so that the desktop and the browser build turn things alike: the float functions
// of their C libraries differ in the last bit for a few angles in a hundred (enough
// to move a pixel), their double ones rounded to float agreed on every angle tried.
inline float sine(float radians) { return static_cast<float>(std::sin(static_cast<double>(radians))); }
inline float cosine(float radians) { return static_cast<float>(std::cos(static_cast<double>(radians))); }


// Standard six-sector conversions; hue, saturation, value each 0..1.
// hsvToRgb does not clamp: a saturation above 1 yields negative channels.
Color hsvToRgb(float h, float s, float v);
void rgbToHsv(const Color& c, float& h, float& s, float& v);

}  // namespace engine
