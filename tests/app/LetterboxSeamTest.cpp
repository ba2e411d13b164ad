// The real home screen drawn into frames of other shapes than the canvas: the bars beside it
// carry the backdrop on without a visible line where they meet it. With TEPORA_SCREENSHOTS=<dir>
// set, each frame is written there for a look.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "app/GameScene.h"
#include "app/Scenes.h"
#include "app/art/Art.h"
#include "engine/Engine.h"
#include "engine/image/ImageData.h"
#include "platform/common/GameFont.h"
#include "render/FrameRenderer.h"
#include "render/Letterbox.h"

namespace {

constexpr std::int64_t kFrameNs = 16'666'667;

// Largest difference of one channel between two pixels of an image.
int channelGap(const engine::ImageData& img, int x0, int y0, int x1, int y1) {
    int gap = 0;
    for (int c = 0; c < 3; ++c) {
        const int a = img.rgba[(static_cast<std::size_t>(y0) * img.width + x0) * 4 + c];
        const int b = img.rgba[(static_cast<std::size_t>(y1) * img.width + x1) * 4 + c];
        gap = std::max(gap, std::abs(a - b));
    }
    return gap;
}

TEST(LetterboxSeam, TheBarsMeetTheBackdropWithoutALine) {
    engine::Engine engine;
    registerArt(engine.resources());
    app::registerScenes(engine);
    engine.loadScene(app::kGameSceneIndex);
    for (int i = 0; i < 60; ++i) engine.runFrame(kFrameNs);
    render::FrameRenderer renderer(platform::common::gameFont());
    struct Frame {
        int width, height;
    };
    for (const Frame f : {Frame{1600, 900}, Frame{1366, 768}, Frame{900, 1600}}) {
        SCOPED_TRACE(std::to_string(f.width) + " x " + std::to_string(f.height));
        const engine::ImageData shot = renderer.capture(engine, f.width, f.height);
        ASSERT_EQ(shot.width, f.width);
        const render::PixelRect c = render::Letterbox::fit(static_cast<float>(f.width), static_cast<float>(f.height)).rect();
        // Across each seam, and one pixel further in, neighbours differ by no more than the
        // backdrop's own gradient does (a cut through the pattern differed by over 30).
        int worst = 0;
        if (c.x > 0) {
            for (int y = 0; y < f.height; ++y)
                for (int step : {0, 1})
                    worst = std::max({worst, channelGap(shot, c.x - 1 + step, y, c.x + step, y),
                                      channelGap(shot, c.x + c.w - 1 - step, y, c.x + c.w - step, y)});
        } else {
            for (int x = 0; x < f.width; ++x)
                for (int step : {0, 1})
                    worst = std::max({worst, channelGap(shot, x, c.y - 1 + step, x, c.y + step),
                                      channelGap(shot, x, c.y + c.h - 1 - step, x, c.y + c.h - step)});
        }
        EXPECT_LE(worst, 3);
        if (const char* dir = std::getenv("TEPORA_SCREENSHOTS"))
            engine::writePngFile(std::filesystem::path(dir) /
                                     ("letterbox_" + std::to_string(f.width) + "x" + std::to_string(f.height) + ".png"),
                                 shot);
    }
}

}  // namespace
