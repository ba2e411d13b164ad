/*
 * Checks sharing, store links, the installed check and toasts through the static TavroHelper
 * functions. Sharing is a sequence that runs on a component over several frames: it takes a
 * screenshot, then hands the file path and text to the host. A fake capture writes real image
 * files into a temporary folder, so the tests can decode what was shared. The other helpers are
 * judged by the host's recorded lines or by the overlay layers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "engine/image/ImageData.h"
#include "engine/platform/ScreenCapture.h"
#include "services/ServicesFixture.h"
#include "services/TavroHelper.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using nlohmann::json;

namespace {

// Writes a real 4 x 4 PNG, a different grey on each capture.
class FakeCapture : public engine::ScreenCapture {
public:
    bool captureToFile(const std::filesystem::path& file) override {
        // 4 x 4 pixels of 4 bytes make 64. The first capture fills them with 40 and the second
        // with 80; from the seventh on, 280 and more would wrap in a byte.
        engine::ImageData img{4, 4, std::vector<std::uint8_t>(64, static_cast<std::uint8_t>(40 * ++captures))};
        return engine::writePngFile(file, img);
    }
    int captures = 0;
};

// The folder is declared before the world, so it exists when the engine receives its path and is
// removed only after the engine is gone.
struct ShareWorld {
    testsupport::TempDir dir;
    testsupport::ServicesWorld world{testsupport::ServicesWorld::quickConfigs(), dir.path()};
    FakeCapture capture;
    engine::Component* runner = nullptr;

    ShareWorld() {
        // The engine gets a plain pointer to this member, so a ShareWorld must stay where it was
        // built.
        world.engine.backends().set<engine::ScreenCapture>(&capture);
        // A sequence needs a component to run on; a bare one on an empty object is enough.
        runner = world.engine.createObject("runner")->addComponent<engine::Component>();
    }
    std::vector<json> shareLines() const {
        std::vector<json> out;
        for (const auto& l : world.hostLines)
            if (l["host"] == "shareImage") out.push_back(l);
        return out;
    }
};

// Starting the sequence shares nothing. After one frame the capture is made but not yet shared,
// and the second frame sends it.
TEST(TavroHelperTest, ShareTakesAScreenshotAndSharesItTheNextFrame) {
    ShareWorld s;
    testsupport::LogCapture log;
    s.runner->startSequence(TavroHelper::ShareImage());
    EXPECT_TRUE(s.shareLines().empty());
    s.world.frames(1);
    EXPECT_EQ(s.capture.captures, 1);
    EXPECT_TRUE(s.shareLines().empty());
    s.world.frames(1);

    const auto lines = s.shareLines();
    ASSERT_EQ(lines.size(), 1u);
    const std::string path = lines[0]["args"][0];
    const std::string text = lines[0]["args"][1];
    EXPECT_EQ(std::filesystem::path(path), s.dir / "screenshot.png");
    // Decoding the file shows that a complete image was there, not just a name.
    EXPECT_TRUE(engine::loadImageFile(path).valid());
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2);
    // rfind with position 0 can only match at the start, so this tests the beginning of the text.
    EXPECT_EQ(text.rfind("WOW! #Tepora! Play with me it's free: \nAndroid: https://", 0), 0u) << text;
    EXPECT_NE(text.find("/store/apps/details?id=com.tavrosoft.tepora\nIOS: itms-apps://"), std::string::npos) << text;
    EXPECT_EQ(text, TavroHelper::GetShareDefaultText());
    EXPECT_EQ(log.count(engine::LogLevel::Info, "TavroHelpertake a screen shot!"), 1);
    EXPECT_EQ(log.count(engine::LogLevel::Info, "TavroHelpercheck file exist: True"), 1);
}

TEST(TavroHelperTest, ASecondShareReplacesTheSameFile) {
    ShareWorld s;
    s.runner->startSequence(TavroHelper::ShareImage());
    s.world.frames(2);
    // Read into memory now, because the second share overwrites the file.
    const auto first = engine::loadImageFile(s.dir / "screenshot.png");
    s.runner->startSequence(TavroHelper::ShareImage("custom text"));
    s.world.frames(2);

    const auto lines = s.shareLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1]["args"][0], lines[0]["args"][0]);
    EXPECT_EQ(lines[1]["args"][1], "custom text");
    const auto second = engine::loadImageFile(s.dir / "screenshot.png");
    ASSERT_TRUE(second.valid());
    // The bytes were 40 and are now 80, so the second share did not send the old picture.
    EXPECT_NE(first.rgba, second.rgba);
    // Only one PNG may remain, since both shares use the same file name.
    int pngs = 0;
    for (const auto& e : std::filesystem::directory_iterator(s.dir.path())) pngs += e.path().extension() == ".png";
    EXPECT_EQ(pngs, 1);
}

TEST(TavroHelperTest, StoreLinksAndInstalledCheckGoToTheHost) {
    auto configs = testsupport::ServicesWorld::quickConfigs();
    configs.host.installedPackages = {"com.tavrosoft.blocks"};
    testsupport::ServicesWorld world(configs);

    TavroHelper::Rating();
    TavroHelper::GotoMarket("https://example.com/app");
    TavroHelper::ShowMoreGames();
    EXPECT_TRUE(TavroHelper::CheckInstall("com.tavrosoft.blocks"));
    EXPECT_FALSE(TavroHelper::CheckInstall("com.tavrosoft.other"));
    // A missing name asks the host's no-argument form, which it does not have.
    EXPECT_FALSE(TavroHelper::CheckInstall(nullptr));
    TavroHelper::NativeCallFunc("hideLogoView");

    // The whole list is compared, so order and number of calls count too. The installed check with
    // an empty argument list is recorded although the host cannot answer it.
    const std::vector<json> expected{
        {{"host", "gotoMarket"}, {"args", {"market://details?id=com.tavrosoft.tepora"}}},
        {{"host", "gotoMarket"}, {"args", {"https://example.com/app"}}},
        {{"host", "showMoreGames"}, {"args", json::array()}},
        {{"host", "isAppInstalled"}, {"args", {"com.tavrosoft.blocks"}}},
        {{"host", "isAppInstalled"}, {"args", {"com.tavrosoft.other"}}},
        {{"host", "isAppInstalled"}, {"args", json::array()}},
        {{"host", "hideLogoView"}, {"args", json::array()}},
    };
    EXPECT_EQ(world.hostLines, expected);
    // The last call, hideLogoView, also takes the cover down.
    EXPECT_FALSE(world.backends->hostPresenter().coverShown());
}

// Both toasts are up together and do not wait for each other. The short one is gone by 2.5 s, the
// long one by 4 s.
TEST(TavroHelperTest, ToastsShowForTheirTime) {
    testsupport::ServicesWorld world;
    TavroHelper::ShowToastShort("short");
    TavroHelper::ShowToastLong("long");
    // Counts the overlay layers named "Toast" each time it is called.
    auto toasts = [&] {
        int n = 0;
        for (const auto& [id, layer] : world.engine.overlays().layers()) n += layer.name == "Toast";
        return n;
    };
    EXPECT_EQ(toasts(), 2);
    world.frames(150);  // 2.5 s
    EXPECT_EQ(toasts(), 1);
    world.frames(90);  // 4 s
    EXPECT_EQ(toasts(), 0);
}

}  // namespace
