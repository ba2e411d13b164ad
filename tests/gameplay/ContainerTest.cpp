/*
 * Checks the four glass containers of a loaded game scene: the sizes and areas that
 * GenerateShape() draws, and how SetFillLevel() turns an amount, measured in units of area, into a
 * level from 0 to 1. ContainerScene loads its own scene for each test. The fill tests draw a shape
 * first, because the amounts they set are fractions of its area.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "gameplay/Container.h"
#include "gameplay/GameManager.h"
#include "gameplay/GameSceneFixture.h"
#include "support/LogCapture.h"

namespace {

using testsupport::GameScene;

// These values also differ from the order in allGlass, where the trapezium is at 1 and the
// triangle at 2, so an index there must not be cast to a Shape.
TEST(Shape, ValuesDoNotFollowTheDeclarationOrder) {
    EXPECT_EQ(static_cast<int>(Shape::RECTANGLE), 0);
    EXPECT_EQ(static_cast<int>(Shape::TRIANGLE), 1);
    EXPECT_EQ(static_cast<int>(Shape::TRAPEZIUM), 2);
    EXPECT_EQ(static_cast<int>(Shape::CYLINDER), 3);
    EXPECT_STREQ(shapeName(Shape::TRAPEZIUM), "TRAPEZIUM");
}

struct ContainerScene : ::testing::Test {
    void SetUp() override { scene.load(); }
    GameScene scene;
};

TEST_F(ContainerScene, FourContainersInTheirOrderWithTheirRatios) {
    GameManager& gm = *scene.gm;
    ASSERT_EQ(gm.allGlass[0], gm.rectangle.get());
    ASSERT_EQ(gm.allGlass[1], gm.trapezium.get());
    ASSERT_EQ(gm.allGlass[2], gm.triangle.get());
    ASSERT_EQ(gm.allGlass[3], gm.cylinder.get());
    EXPECT_EQ(gm.trapezium->glassObject, scene.glasses[1]);
    EXPECT_FLOAT_EQ(gm.rectangle->actualHeightRatio, 0.812f);
    EXPECT_FLOAT_EQ(gm.cylinder->actualHeightRatio, 0.466f);
    EXPECT_FLOAT_EQ(gm.trapezium->actualWidthRatio, 0.9f);
}

struct SizeRange {
    float minH, maxH, minW, maxW;
};

TEST_F(ContainerScene, GenerateShapeDrawsSizesInRangeAndAreaByShape) {
    // In the order of allGlass: rectangle, trapezium, triangle, cylinder.
    const SizeRange ranges[] = {{0.6f, 1.2f, 0.65f, 1.2f}, {0.65f, 1.3f, 0.7f, 1.2f}, {0.7f, 1.5f, 0.7f, 1.5f},
                                {0.6f, 1.2f, 0.8f, 1.2f}};
    for (int i = 0; i < 4; ++i) {
        Container& c = *scene.gm->allGlass[static_cast<std::size_t>(i)];
        for (int round = 0; round < 50; ++round) {
            // Sets some fill before each draw, so the zero checked at the end shows that
            // GenerateShape() resets it. An area of 0 is replaced by 1.
            c.SetFillLevel(c.area > 0 ? c.area : 1);
            c.GenerateShape();
            const engine::Vec3 s = c.glassObject->localScale;
            EXPECT_GE(s.y, ranges[i].minH);
            EXPECT_LE(s.y, ranges[i].maxH);
            EXPECT_GE(s.x, ranges[i].minW);
            EXPECT_LE(s.x, ranges[i].maxW);
            EXPECT_FLOAT_EQ(c.width, s.x * (300 * c.actualWidthRatio));
            EXPECT_FLOAT_EQ(c.height, s.y * (400 * c.actualHeightRatio));
            EXPECT_EQ(c.GetFillLevel(), 0.0f);
        }
        const float w = c.width, h = c.height;
        // In the same order again. The triangle takes half of height times width, and the cylinder
        // loses a share of the squared width.
        const float expected[] = {h * w, h * (w * 1.412f) * 0.5f, h * w * 0.5f, h * w + w * w * -0.10730091f};
        EXPECT_FLOAT_EQ(c.area, expected[i]) << shapeName(c.shape);
    }
}

TEST_F(ContainerScene, FillRulesEmptyFullAndQuarter) {
    // The triangle widens evenly from a point, so its area grows with the square of the level, and
    // a quarter of the area stands at 0.5. The trapezium comes to about 0.323; the other two rise
    // in proportion.
    const float quarter[] = {0.25f, (0.25f * 2.427f + 0.5f) / 3.427f, 0.5f, 0.25f};
    for (int i = 0; i < 4; ++i) {
        Container& c = *scene.gm->allGlass[static_cast<std::size_t>(i)];
        c.GenerateShape();
        SCOPED_TRACE(shapeName(c.shape));
        c.SetFillLevel(0);
        EXPECT_FLOAT_EQ(c.GetFillLevel(), 0.0f);
        c.SetFillLevel(c.area);
        EXPECT_FLOAT_EQ(c.GetFillLevel(), 1.0f);
        // An amount beyond the area is capped at a level of 1.
        c.SetFillLevel(c.area * 1.1f);
        EXPECT_FLOAT_EQ(c.GetFillLevel(), 1.0f);
        c.SetFillLevel(c.area * 0.25f);
        EXPECT_NEAR(c.GetFillLevel(), quarter[i], 1e-6f);
    }
}

TEST_F(ContainerScene, FallLevelIsFillTimesHeightAndIsLogged) {
    Container& c = *scene.gm->rectangle;
    c.GenerateShape();
    c.SetFillLevel(c.area * 0.5f);
    // Starts after the shape is drawn and filled, so the single line counted below is the one from
    // GetFallLevel().
    testsupport::LogCapture log;
    const float fall = c.GetFallLevel();
    EXPECT_FLOAT_EQ(fall, 0.5f * c.height);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].msg, engine::numText(fall));
    EXPECT_EQ(c.GetHighSpill()->object().name(), "HighSpill");
    EXPECT_EQ(c.GetLowSpill()->object().name(), "LowSpill");
}

}  // namespace
