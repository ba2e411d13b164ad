// The continue offer as built in the real game scene: hidden until shown, then
// the ring drains and the counter steps down while No Thanks comes up after 3 s;
// Continue closes it. Rendered offscreen; with TEPORA_SCREENSHOTS=<dir> set, the
// picture is written to <dir>/continue_dialog.png for a look.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include <gtest/gtest.h>

#include "app/GameScene.h"
#include "app/Scenes.h"
#include "app/art/Art.h"
#include "engine/Engine.h"
#include "engine/image/ImageData.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/common/GameFont.h"
#include "render/FrameRenderer.h"

namespace {

constexpr std::int64_t kFrameNs = 10'000'000;  // 100 fps: 3.5 s is 350 whole frames

void runSeconds(engine::Engine& engine, double seconds) {
    const auto frames = static_cast<int>(seconds * 1e9 / static_cast<double>(kFrameNs) + 0.5);
    for (int i = 0; i < frames; ++i) engine.runFrame(kFrameNs);
}

// World rectangle of an object without rotation: lower left and upper right corners.
struct Box {
    engine::Vec3 low, high;
};
Box box(const engine::SceneObject& o) {
    auto c = o.worldCorners();
    return {c[0], c[2]};
}

void writeScreenshot(const engine::ImageData& image, const char* name) {
    const char* dir = std::getenv("TEPORA_SCREENSHOTS");
    if (!dir || !*dir) return;
    const std::vector<std::uint8_t> png = engine::encodePng(image);
    ASSERT_FALSE(png.empty());
    std::ofstream out(std::filesystem::path(dir) / name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    EXPECT_TRUE(out.good()) << dir;
}

TEST(ContinueDialog, CountsDownOnItsCardInTheGameScene) {
    engine::Engine engine;
    registerArt(engine.resources());
    app::registerScenes(engine);
    engine.loadScene(app::kGameSceneIndex);
    engine.runFrame(kFrameNs);

    engine::SceneObject* dialog = engine.findObject("continueDialog");
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->activeSelf()) << "nothing in the game opens it";
    engine::SceneObject* card = engine.findObject("continueDialogCard");
    engine::SceneObject* ring = engine.findObject("countdownRing");
    engine::SceneObject* yes = engine.findObject("continueButton");
    engine::SceneObject* no = engine.findObject("noThanksButton");
    auto* counter = engine.findObject("countdownText")->getComponent<engine::Text>();
    ASSERT_TRUE(card && ring && yes && no && counter);
    EXPECT_EQ(counter->text, "7");
    EXPECT_EQ(ring->getComponent<engine::Image>()->fillMethod, engine::FillMethod::Radial360);

    dialog->setActive(true);
    runSeconds(engine, 3.5);
    EXPECT_NEAR(ring->getComponent<engine::Image>()->fillAmount(), 0.5f, 1e-4f);
    EXPECT_EQ(counter->text, "4");
    EXPECT_TRUE(no->activeInHierarchy());
    EXPECT_TRUE(yes->activeInHierarchy());

    // Centred, and everything on it stays inside the card.
    const Box c = box(*card);
    EXPECT_FLOAT_EQ(c.low.x + c.high.x, 0);
    EXPECT_FLOAT_EQ(c.low.y + c.high.y, 0);
    for (engine::SceneObject* part : {ring, yes, no, &counter->object()}) {
        const Box p = box(*part);
        EXPECT_TRUE(p.low.x >= c.low.x && p.high.x <= c.high.x && p.low.y >= c.low.y && p.high.y <= c.high.y)
            << part->name();
    }

    render::FrameRenderer renderer(platform::common::gameFont());
    const engine::ImageData shot = renderer.capture(engine, 800, 1280);
    EXPECT_EQ(shot.width, 800);
    EXPECT_EQ(shot.height, 1280);
    writeScreenshot(shot, "continue_dialog.png");

    engine.clickObject(yes);
    EXPECT_FALSE(dialog->activeSelf()) << "Continue closes the dialog";
}

}  // namespace
