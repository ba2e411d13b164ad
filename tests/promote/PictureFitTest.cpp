// Sizing of promotion pictures on screen.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/ui/Image.h"
#include "promote/PictureFit.h"
#include "support/LogCapture.h"

namespace {

// For 600 x 900 in 800 x 1280, 0.8 of the width is 640 and the height follows as 640 * 900 / 600 =
// 960, below the cap of 0.9 * 1280 = 1152.
TEST(PictureFit, FillsEightTenthsOfTheAreaAndNeverMoreThanNineTenths) {
    const struct {
        float w, h;          // picture pixels
        engine::Vec2 area;   // reference area
        engine::Vec2 shown;  // expected size
    } cases[] = {
        {1000, 500, {800, 1280}, {640, 320}},
        {1000, 500, {1200, 800}, {1080, 540}},  // 0.8 of the height would be 1280 wide: capped at 0.9 W
        {500, 1000, {1200, 800}, {360, 720}},   // capped at 0.9 H
        {500, 1000, {800, 1280}, {512, 1024}},
        {600, 900, {800, 1280}, {640, 960}},
        {100, 100, {1200, 800}, {720, 720}},   // 0.8 of the width, then capped at 0.9 H
    };
    for (const auto& c : cases) {
        // Only the ratio of the sides goes in, so the pixel count has no effect: a 100 x 100
        // picture is enlarged to 720 x 720.
        const engine::Vec2 size = promote::fitSize(c.w / c.h, c.area);
        EXPECT_NEAR(size.x, c.shown.x, 0.01f) << c.w << "x" << c.h << " in " << c.area.x << "x" << c.area.y;
        EXPECT_NEAR(size.y, c.shown.y, 0.01f) << c.w << "x" << c.h << " in " << c.area.x << "x" << c.area.y;
    }
}

// Without a canvas the screen only selects one of two fixed areas, and a square screen gets the
// portrait one.
TEST(PictureFit, TheAreaIsTheCanvasObjectOrFollowsTheScreensOrientation) {
    engine::Engine eng;
    EXPECT_EQ(promote::referenceArea(nullptr, {800, 1280}), (engine::Vec2{800, 1280}));
    EXPECT_EQ(promote::referenceArea(nullptr, {1280, 800}), (engine::Vec2{1200, 800}));
    EXPECT_EQ(promote::referenceArea(nullptr, {1000, 1000}), (engine::Vec2{800, 1280}));
    auto* canvas = eng.createObject("canvas");
    canvas->size = {1000, 400};
    // The canvas size wins even where its shape disagrees with the screen's.
    EXPECT_EQ(promote::referenceArea(canvas, {800, 1280}), (engine::Vec2{1000, 400}));

    auto* picture = eng.createObject("picture", canvas);
    auto* image = picture->addComponent<engine::Image>();
    engine::ImageData pixels{1000, 500, std::vector<std::uint8_t>(1000 * 500 * 4, 255)};
    image->sprite = engine::makePicture("p", pixels);
    testsupport::LogCapture log;
    promote::fitPicture(*image, canvas, {800, 1280});
    // The height stops at 0.9 * 400 = 360 and the 2:1 ratio then gives a width of 720.
    EXPECT_EQ(picture->size, (engine::Vec2{720, 360}));
    EXPECT_EQ(log.count(engine::LogLevel::Info, "PromoteHelper : recalc border: 1000  720  360"), 1);
}

}  // namespace

