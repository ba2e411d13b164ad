// The promotion block through the real classes and scene content, against a local server.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/Engine.h"
#include "engine/ui/Image.h"
#include "promote/PictureCacheName.h"
#include "promote/PromoteBlock.h"
#include "promote/PromoteCandidates.h"
#include "promote/PromoteFixtures.h"
#include "promote/PromoteWorld.h"
#include "support/TempDir.h"

using nlohmann::json;
using promotefix::fileText;
using testsupport::PromoteRun;

namespace {

// Visibility is checked on the two containers, which are shown and hidden as a whole, while
// sprites, sizes and scales are read from the pictures inside them.
constexpr const char* kIcon = "promoteBlock/appIconContainer";
constexpr const char* kContainer = "promoteBlock/appImageContainer";
constexpr const char* kPicture = "promoteBlock/appImageContainer/appImage";

// The folder and the server outlive the runs of one test, so a second PromoteRun on data() meets
// the files and stored values the first one left. Each test gets a fresh fixture and so starts
// without a cache.
class PromoteBlockTest : public ::testing::Test {
protected:
    std::filesystem::path data() const { return dir.path() / "data"; }
    std::string prefix() const { return server.url("/"); }
    // The default 500 x 1000 is shown as 512 x 1024 on the portrait home screen: 0.8 of 1280 high,
    // half that wide.
    void servePicture(const std::string& path, int w = 500, int h = 1000) {
        server.serve(path, testsupport::pngBytes(w, h), "image/png");
    }
    void serveOneEntry() {
        server.serve("/pconfigIcon.json",
                     promotefix::blockDocument(json::array({promotefix::blockEntry(server, "com.a", "/icon.png", "/a.png")})));
        servePicture("/icon.png", 128, 128);
        servePicture("/a.png");
    }

    testsupport::TempDir dir;
    testsupport::FixtureHttpServer server;
};

// Five of the six list items must drop out: the null, the one without andStatus (read as 0), the
// one with andStatus 0 whatever its iosStatus, the app's own package and the installed one. That
// leaves the count of 1 in the log.
TEST_F(PromoteBlockTest, ShowsTheIconOfAnAndroidEntryOnlyOnceBothPicturesAreInPlace) {
    auto noStatus = promotefix::blockEntry(server, "com.nostatus", "/n.png", "/n.png");
    noStatus.erase("andStatus");
    auto statusZero = promotefix::blockEntry(server, "com.zero", "/z.png", "/z.png");
    statusZero["andStatus"] = 0;
    statusZero["iosStatus"] = 1;
    server.serve("/pconfigIcon.json",
                 promotefix::blockDocument(json::array({nullptr, noStatus, statusZero,
                                                        promotefix::blockEntry(server, "com.tavrosoft.tepora", "/s.png", "/s.png"),
                                                        promotefix::blockEntry(server, "com.installed", "/i.png", "/i.png"),
                                                        promotefix::blockEntry(server, "com.a", "/icon.png", "/a.png")})));
    servePicture("/icon.png", 128, 128);
    servePicture("/a.png");
    // Holding back one reply fixes the order of arrival: the icon's picture is in place while the
    // large one is still on its way.
    server.hold("/a.png");

    // No first-run rule: the block shows on the app's very first run.
    PromoteRun run(data(), prefix(), {"com.installed"});
    ASSERT_TRUE(run.runUntil([&] { return run.sprite("promoteBlock/appIconContainer/appIcon") != ""; }));
    EXPECT_EQ(run.log.count(engine::LogLevel::Info, "PromoteHelper : after filter promoteCount=1"), 1);
    run.frames(30);
    EXPECT_FALSE(run.shown(kIcon)) << "the picture is not there yet";
    server.release("/a.png");
    ASSERT_TRUE(run.runUntil([&] { return run.shown(kIcon); }));
    EXPECT_FALSE(run.shown(kContainer));
    EXPECT_EQ(run.at(kPicture)->size, (engine::Vec2{512, 1024}));
    // The default of -1 comes back only while the key has never been written.
    EXPECT_EQ(run.engine().store().getInt("LastShow", -1), -1) << "the block does not write LastShow";
    EXPECT_TRUE(std::filesystem::exists(data() / "pconfigIcon.json"));

    run.engine().clickObject(run.at("promoteBlock/appIconContainer/appIcon"));
    EXPECT_TRUE(run.shown(kContainer));
    // Enough frames for the grow to end, so the scale can be compared with exactly 1.
    run.frames(60);
    EXPECT_FLOAT_EQ(run.at(kPicture)->localScale.x, 1.0f);
    run.engine().clickObject(run.at(kPicture));
    const auto market = run.hostCalls("gotoMarket");
    ASSERT_EQ(market.size(), 1u);
    EXPECT_EQ(market[0]["args"], json::array({"https://store.example.com/store/apps/details?id=com.a"}));
    // No frame runs between the tap and these two checks, so they see the state the click handler
    // itself leaves. The container goes only once its shrink has run in later frames.
    EXPECT_FALSE(run.shown(kIcon)) << "the icon goes at once";
    EXPECT_TRUE(run.shown(kContainer)) << "the picture shrinks away";
    run.frames(30);
    EXPECT_FALSE(run.shown(kContainer));
}

// The large picture loads normally here, so the icon's address is the only thing that can hold the
// block back. The block waits for both pictures, and an address it never requests leaves it
// waiting for good.
TEST_F(PromoteBlockTest, AnIconAddressWithoutHttpNeverShowsTheIcon) {
    auto entry = promotefix::blockEntry(server, "com.a", "/icon.png", "/a.png");
    entry["icon_url"] = "icon.png";
    server.serve("/pconfigIcon.json", promotefix::blockDocument(json::array({entry})));
    servePicture("/a.png");
    PromoteRun run(data(), prefix());
    // Waiting for the picture's sprite first makes the 60 frames after it meaningful: nothing else
    // is still under way that could show the icon.
    ASSERT_TRUE(run.runUntil([&] { return run.sprite(kPicture) != ""; }));
    run.frames(60);
    EXPECT_FALSE(run.shown(kIcon));
    EXPECT_EQ(server.hits("/icon.png"), 0);
}

TEST_F(PromoteBlockTest, ASecondBlockAfterAGoodDownloadReusesTheDocumentAndChoosesAnew) {
    serveOneEntry();
    PromoteRun run(data(), prefix());
    ASSERT_TRUE(run.runUntil([&] { return run.shown(kIcon); }));
    // A block made later in the run, wired before it wakes.
    engine::SceneObject* second = run.engine().createObject("secondBlock");
    second->setActive(false);
    auto* block = second->addComponent<PromoteBlock>();
    block->appIcon = run.engine().createObject("icon", second)->addComponent<engine::Image>();
    block->appImage = run.engine().createObject("picture", second)->addComponent<engine::Image>();
    // Waking the object does the whole choice within this call, which is why the log and
    // promoteApp are checked without running a frame.
    second->setActive(true);
    EXPECT_EQ(run.log.count(engine::LogLevel::Info, "PromoteHelper : just download success, use local config"), 1);
    // One line from each block: the second filters the list again although it does not download it
    // again.
    EXPECT_EQ(run.log.count(engine::LogLevel::Info, "after filter promoteCount=1"), 2);
    ASSERT_TRUE(block->promoteApp);
    EXPECT_EQ(block->promoteApp->package, "com.a");
    EXPECT_EQ(server.hits("/pconfigIcon.json"), 1);
}

// A reply that arrives but has a value of the wrong kind, here a quoted andStatus, is treated
// differently from a failed download: the block does not fall back to the cached document in this
// run.
TEST_F(PromoteBlockTest, ARejectedReplyShowsNothingThisTimeAndKeepsTheCacheFile) {
    serveOneEntry();
    {
        // The inner scope ends the first run before the second starts on the same data folder; the
        // first one is there to fill the cache.
        PromoteRun run(data(), prefix());
        ASSERT_TRUE(run.runUntil([&] { return run.shown(kIcon); }));
    }
    const std::string cachedDoc = fileText(data() / "pconfigIcon.json");
    server.serve("/pconfigIcon.json", R"({"app_list":[{"andStatus":"1","package":"com.b"}]})");
    PromoteRun run(data(), prefix());
    // The pop-up's own download ends too: wait for the block's rejection itself.
    ASSERT_TRUE(run.runUntil([&] { return run.log.count(engine::LogLevel::Error, "JsonMapper") > 0; }));
    run.frames(60);
    EXPECT_EQ(run.log.count(engine::LogLevel::Info, "PromoteHelper :read config from cache"), 1);
    EXPECT_EQ(run.log.count(engine::LogLevel::Error, "JsonMapper"), 1);
    EXPECT_FALSE(run.shown(kIcon));
    // The shared document stays empty after a rejection, so a block made later in the run finds no
    // half-read list there.
    EXPECT_FALSE(PromoteBlock::promoteConfig);
    EXPECT_EQ(fileText(data() / "pconfigIcon.json"), cachedDoc);
}

TEST_F(PromoteBlockTest, AFailedDownloadKeepsTheCachedDocumentAndReadsCachedPictures) {
    serveOneEntry();
    {
        PromoteRun run(data(), prefix());
        ASSERT_TRUE(run.runUntil([&] { return run.shown(kIcon); }));
    }
    server.fail("/pconfigIcon.json", 500);
    PromoteRun run(data(), prefix());
    ASSERT_TRUE(run.runUntil([&] { return run.shown(kIcon); }));
    EXPECT_EQ(run.log.count(engine::LogLevel::Info, "download finished error?=[HTTP/1.1 500"), 1);
    EXPECT_EQ(run.log.count(engine::LogLevel::Info, "PromoteHelper :getting local image:file://"), 2);
    EXPECT_EQ(server.hits("/icon.png"), 1);
    EXPECT_EQ(server.hits("/a.png"), 1);
}

// Closing the large picture dismisses the whole block, as a tap on it does, but makes no
// gotoMarket call.
TEST_F(PromoteBlockTest, ThePictureCloseControlTakesTheIconAwayToo) {
    serveOneEntry();
    PromoteRun run(data(), prefix());
    ASSERT_TRUE(run.runUntil([&] { return run.shown(kIcon); }));
    run.engine().clickObject(run.at("promoteBlock/appIconContainer/appIcon"));
    run.frames(60);
    run.engine().clickObject(run.at("promoteBlock/appImageContainer/appImage/closeImage"));
    run.frames(30);
    EXPECT_FALSE(run.shown(kIcon));
    EXPECT_FALSE(run.shown(kContainer));
    EXPECT_TRUE(run.hostCalls("gotoMarket").empty());
}

TEST_F(PromoteBlockTest, AnEntryWithoutPackageNeitherFailsTheCheckNorOpensAStore) {
    testsupport::PromoteRun run(data(), prefix());
    EXPECT_TRUE(promote::isPromotable(std::nullopt)) << "asked with no id, the host cannot say it is installed";
    // A missing id is passed on as an empty argument list, not as an empty text.
    EXPECT_EQ(run.hostCalls("isAppInstalled").back()["args"], json::array());
    // Without a package no host call is made, so the single gotoMarket call counted below belongs
    // to the next line.
    PromoteBlock::GotoMarket(std::nullopt, std::nullopt);
    PromoteBlock::GotoMarket("1", std::string("com.a&x=1"));
    const auto market = run.hostCalls("gotoMarket");
    ASSERT_EQ(market.size(), 1u);
    // The package is escaped before it goes into the query: & becomes %26 and = becomes %3d, so
    // the text stays one id value and cannot add a parameter x.
    EXPECT_EQ(market[0]["args"][0], "https://store.example.com/store/apps/details?id=com.a%26x%3d1");
}

// Both documents name one picture: it is fetched once and then read from its one cache file.
TEST_F(PromoteBlockTest, ThePopUpAndTheBlockShareOnePictureDownload) {
    {
        // The pop-up stays hidden on the very first run, so that run is used up here before either
        // document is served.
        PromoteRun run(data(), prefix());
        run.frames(3);
    }
    server.serve("/pconfig.json",
                 promotefix::popUpDocument(json::array({promotefix::popUpEntry(server, "com.a", "/shared.png")})));
    server.serve("/pconfigIcon.json",
                 promotefix::blockDocument(json::array({promotefix::blockEntry(server, "com.a", "/icon.png", "/shared.png")})));
    servePicture("/shared.png");
    servePicture("/icon.png", 128, 128);
    // The first round downloads and the second reads from disk. The server's count spans both
    // rounds, so one hit in total proves the sharing within a run as well as the reuse across
    // runs.
    for (int runNo = 0; runNo < 2; ++runNo) {
        PromoteRun run(data(), prefix());
        ASSERT_TRUE(run.runUntil([&] { return run.shown(kIcon) && run.shown("promoteDialog/appImageContainer"); }));
        EXPECT_EQ(run.sprite(kPicture), server.url("/shared.png"));
        EXPECT_EQ(run.sprite("promoteDialog/appImageContainer/appImage"), server.url("/shared.png"));
    }
    EXPECT_EQ(server.hits("/shared.png"), 1);
    // The file name comes from the address alone, so both documents lead to the same cache file.
    EXPECT_TRUE(std::filesystem::exists(data() / "ImageCache" / promote::cacheName(server.url("/shared.png"))));
}

}  // namespace
