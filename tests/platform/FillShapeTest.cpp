#include <gtest/gtest.h>

#include <cmath>

#include "platform/sdl/FillShape.h"

using engine::FillMethod;
using platform::sdl::fillPolygon;
using platform::sdl::LocalRect;

namespace {

// Area of a fan polygon (star-shaped around its first point).
float fanArea(const std::vector<engine::Vec2>& p) {
    float a = 0;
    for (std::size_t i = 1; i + 1 < p.size(); ++i)
        a += std::abs((p[i].x - p[0].x) * (p[i + 1].y - p[0].y) - (p[i + 1].x - p[0].x) * (p[i].y - p[0].y)) / 2;
    return a;
}

const LocalRect kSquare{-50, -50, 50, 50};

}  // namespace

TEST(FillShape, VerticalAndHorizontalKeepTheirFractionFromBottomOrLeft) {
    for (float amount : {0.1f, 0.5f, 0.9f}) {
        auto v = fillPolygon(kSquare, FillMethod::Vertical, amount, true);
        EXPECT_NEAR(fanArea(v), amount * 10000, 0.5f);
        for (auto p : v) EXPECT_LE(p.y, -50 + 100 * amount + 1e-3f);  // the lower part stays
        auto h = fillPolygon(kSquare, FillMethod::Horizontal, amount, true);
        for (auto p : h) EXPECT_LE(p.x, -50 + 100 * amount + 1e-3f);
    }
}

// On a square every eighth of a turn meets a corner or an edge middle, so the area is exact there.
TEST(FillShape, RadialSweepsFromTheTopClockwise) {
    for (int eighths = 1; eighths < 8; ++eighths) {
        float amount = static_cast<float>(eighths) / 8;
        EXPECT_NEAR(fanArea(fillPolygon(kSquare, FillMethod::Radial360, amount, true)), amount * 10000, 0.5f)
            << amount;
    }
    // A quarter covers exactly the upper right quadrant.
    for (auto p : fillPolygon(kSquare, FillMethod::Radial360, 0.25f, true)) {
        EXPECT_GE(p.x, -1e-3f);
        EXPECT_GE(p.y, -1e-3f);
    }
}

TEST(FillShape, CounterClockwiseRadialIsTheMirrorImage) {
    auto cw = fillPolygon(kSquare, FillMethod::Radial360, 0.3f, true);
    auto ccw = fillPolygon(kSquare, FillMethod::Radial360, 0.3f, false);
    ASSERT_EQ(cw.size(), ccw.size());
    for (std::size_t i = 0; i < cw.size(); ++i) {
        EXPECT_FLOAT_EQ(cw[i].x, -ccw[i].x);
        EXPECT_FLOAT_EQ(cw[i].y, ccw[i].y);
    }
}

TEST(FillShape, EmptyAtZeroWholeAtOneOrWithoutFill) {
    for (auto m : {FillMethod::Vertical, FillMethod::Horizontal, FillMethod::Radial360}) {
        EXPECT_TRUE(fillPolygon(kSquare, m, 0, true).empty());
        EXPECT_NEAR(fanArea(fillPolygon(kSquare, m, 1, true)), 10000, 1e-3f);
    }
    EXPECT_NEAR(fanArea(fillPolygon(kSquare, FillMethod::None, 0.2f, true)), 10000, 1e-3f);
}
