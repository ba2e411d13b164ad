// The cross-promotion as a player meets it: the real headless game over several
// runs on one data folder, against a promotion server on 127.0.0.1.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>
#include <string>
#include <vector>

#include "e2e/DriverProcess.h"
#include "engine/image/ImageData.h"
#include "support/FixtureHttpServer.h"
#include "support/LocalHttpServer.h"
#include "support/TempDir.h"

using nlohmann::json;

namespace e2e {
namespace {

// Paths into the scene tree. The tests wait for a container to become active but click the picture
// inside it, so both levels are named.
constexpr const char* kPopUp = "homePanel/promoteDialog/appImageContainer";
constexpr const char* kPopUpPicture = "homePanel/promoteDialog/appImageContainer/appImage";
constexpr const char* kIcon = "homePanel/promoteBlock/appIconContainer";
constexpr const char* kIconImage = "homePanel/promoteBlock/appIconContainer/appIcon";
constexpr const char* kBlockPicture = "homePanel/promoteBlock/appImageContainer/appImage";

// Gives a PNG whose pixels all have the value 180 in each of their four bytes; the tests check
// which picture is used, not what it looks like. A 600 x 900 picture starts as 2,160,000 raw
// bytes.
std::string png(int w, int h) {
    engine::ImageData image{w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w * h * 4), 180)};
    auto bytes = engine::encodePng(image);
    return std::string(bytes.begin(), bytes.end());
}

// Binary mode keeps the bytes as they are on disk, so the result can be compared exactly with a
// served document. A missing file reads as an empty string.
std::string fileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Holds the data folder and the server for one test. Every launch in a test uses the same folder,
// so a second launch finds the store, cached document and pictures that the first one left.
// GoogleTest builds a new fixture for each test, so nothing carries over between tests.
class Promotion : public ::testing::Test {
protected:
    Promotion() {
        // Only the pictures are common to the tests; each test serves or withholds the documents
        // itself.
        server.serve("/pop.png", png(600, 900), "image/png");
        server.serve("/icon.png", png(128, 128), "image/png");
    }
    std::filesystem::path data() const { return dir / "data"; }
    // One entry of the pop-up document; picture is a server path.
    json popUpEntry(const std::string& package, const std::string& picture, const std::string& platform = "android") {
        // The portrait and landscape fields get the same URL, so the expected address does not
        // depend on the orientation the game picks.
        return {{"name", package}, {"platform", platform}, {"package", package}, {"type", 1}, {"status", 1},
                {"app_url", "market://details?id=" + package}, {"image_url_p", server.url(picture)},
                {"image_url_l", server.url(picture)}};
    }
    std::string popUpDocument(const json& entries) {
        return json{{"server_url", "fixture"}, {"package_disable", ""}, {"app_list", entries}}.dump(1);
    }
    // The game on the shared data folder, its promotion server at prefix, run to its home screen (0.5 s).
    std::unique_ptr<DriverProcess> launch(const std::string& prefix, std::uint64_t seed = 7) {
        // The "--set" pairs override settings for this process only. The installed package named
        // here matches one entry in the first test's document, which the game must then filter
        // out.
        auto game = std::make_unique<DriverProcess>(
            data(), seed, std::vector<std::string>{"--set", "URL_Prefix=" + prefix, "--set",
                                                   "INSTALLED_PACKAGES=com.fixture.installed"});
        game->send("frames 30");
        return game;
    }
    // Runs frames until the object is shown, within about 10 s of game time, giving the
    // server real time between them so that its replies beat the 3-s game-time limit.
    // Pictures arrive in wall time while frames are virtual: up to 10 s of wall time.
    static bool waitShown(DriverProcess& game, const std::string& path) {
        // The object is checked before the first sleep, so one that is already shown costs no time
        // and runs no extra frames.
        for (int i = 0; i < 500; ++i) {
            if (game.object(path).value("active", false)) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            game.send("frames 10");
        }
        return false;
    }
    // Searches everything logged so far by this process. A negative check therefore speaks only
    // for the moment it is made, and the same text may still turn up later.
    static bool logged(const DriverProcess& game, const std::string& fragment) {
        for (const auto& m : game.logMessages())
            if (m.find(fragment) != std::string::npos) return true;
        return false;
    }
    // Collects the calls in transcript order and never resets, so a second lookup on the same game
    // returns the earlier calls too. The is_object() test comes first because json::value() throws
    // on anything but an object.
    static std::vector<json> hostCalls(const DriverProcess& game, const std::string& method) {
        std::vector<json> out;
        for (const auto& l : game.transcript())
            if (l.is_object() && l.value("host", "") == method) out.push_back(l);
        return out;
    }
    // A first run: it stores "FirstTime" and shows no pop-up.
    void firstRun(const std::string& prefix) {
        // The game has to finish with 0 here, before the caller starts the next one on the same
        // folder.
        auto game = launch(prefix);
        game->send("frames 60");
        EXPECT_EQ(game->store()["FirstTime"], 1);
        EXPECT_EQ(game->finish(), 0);
    }

    testsupport::TempDir dir;
    testsupport::FixtureHttpServer server;
};

// Run one must show the icon block but no pop-up; run two must show the pop-up, and a tap on
// either form must lead to the store.
TEST_F(Promotion, TheSecondRunShowsADownloadedPictureAndTapsOpenTheStore) {
    // Four entries, of which one may survive: the first three are to be dropped for their package
    // or their platform "ios", leaving com.fixture.a. The log line with promoteCount=1 confirms it
    // below.
    server.serve("/pconfig.json", popUpDocument(json::array({popUpEntry("com.tavrosoft.tepora", "/self.png"),
                                                             popUpEntry("com.fixture.installed", "/inst.png"),
                                                             popUpEntry("com.fixture.ios", "/ios.png", "ios"),
                                                             popUpEntry("com.fixture.a", "/pop.png")})));
    // The block has its own document with other field names and no "app_url". It names the same
    // /pop.png as the pop-up entry, which the hit count below relies on.
    server.serve("/pconfigIcon.json",
                 json{{"app_list", json::array({{{"name", "A"}, {"appid", "77"}, {"package", "com.fixture.a"},
                                                 {"andStatus", 1}, {"icon_url", server.url("/icon.png")},
                                                 {"image_url_p", server.url("/pop.png")}}})}}
                     .dump());
    {
        // The inner scope ends the first process before the second launch opens the same data
        // folder.
        auto game = launch(server.url("/"));
        game->send("frames 60");
        EXPECT_EQ(game->store()["FirstTime"], 1);
        EXPECT_FALSE(game->object("homePanel/promoteDialog")["self"]) << "no pop-up on the first run";
        EXPECT_TRUE(logged(*game, "Promote FirstTime  show"));
        EXPECT_TRUE(waitShown(*game, kIcon)) << "the block has no first-run rule";
        game->send("click buttonPlay");
        for (int page = 0; page < 3; ++page) game->send("tap");  // the first Play shows the tutorial
        EXPECT_TRUE(game->object("playArea")["active"]);
        EXPECT_FALSE(game->object(kIcon)["active"]) << "the icon stays on the home screen";
        EXPECT_EQ(game->finish(), 0);
    }
    // Has to be checked before the second launch, which does request this document. Zero hits
    // means the first run did not even ask for the pop-up list.
    EXPECT_EQ(server.hits("/pconfig.json"), 0);

    auto game = launch(server.url("/"));
    ASSERT_TRUE(waitShown(*game, kPopUp));
    EXPECT_TRUE(logged(*game, "PromoteHelper :read config from www"));
    EXPECT_TRUE(logged(*game, "PromoteHelper : after filter promoteCount=1"));
    EXPECT_EQ(game->object(kPopUpPicture)["image"]["sprite"], server.url("/pop.png"));
    EXPECT_TRUE(std::filesystem::exists(data() / "pconfig.json"));
    // Only the length of the record is checked, not its value.
    EXPECT_EQ(game->store()["pconfig.json"].get<std::string>().size(), 32u) << "the checksum record";
    // The second run is a new process, so a count still at 1 means it took the picture from what
    // the first run had saved.
    EXPECT_EQ(server.hits("/pop.png"), 1) << "fetched once, in the first run, for both forms";

    game->send("click " + std::string(kPopUpPicture));
    auto market = hostCalls(*game, "gotoMarket");
    ASSERT_EQ(market.size(), 1u);
    // The pop-up passes on its entry's "app_url" unchanged; the block, further down, opens a web
    // address ending in the package name instead.
    EXPECT_EQ(market[0]["args"], json::array({"market://details?id=com.fixture.a"}));
    EXPECT_FALSE(game->object(kPopUp)["active"]);

    ASSERT_TRUE(waitShown(*game, kIcon));
    game->send("click " + std::string(kIconImage));
    EXPECT_TRUE(game->object(kBlockPicture)["active"]);
    game->send("step 1");
    game->send("click " + std::string(kBlockPicture));
    market = hostCalls(*game, "gotoMarket");
    // The list still holds the pop-up's call at index 0, so the block's call is the second.
    ASSERT_EQ(market.size(), 2u);
    EXPECT_EQ(market[1]["args"], json::array({"https://store.example.com/store/apps/details?id=com.fixture.a"}));
    game->send("step 1");
    EXPECT_FALSE(game->object(kIcon)["active"]);
    EXPECT_FALSE(game->object(kBlockPicture)["active"]);
}

// Covers both halves of the time limit: the game falls back to the cached document when the limit
// passes, yet keeps the request open and stores its reply when it comes.
TEST_F(Promotion, AHangingServerGivesTheCacheAfterThreeSecondsAndItsLateReplyStillReplacesTheCache) {
    firstRun(server.url("/"));
    // The two documents differ in their package, a against b, so the file's content shows which of
    // them was stored last.
    const std::string cached = popUpDocument(json::array({popUpEntry("com.fixture.a", "/pop.png")}));
    const std::string late = popUpDocument(json::array({popUpEntry("com.fixture.b", "/pop.png")}));
    {
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the game starts. The first run has already created the folder.
        std::ofstream(data() / "pconfig.json") << cached;
    }
    // The hold is set before the launch, so the game's first request is already caught by it.
    server.hold("/pconfig.json");
    server.serve("/pconfig.json", late);

    auto game = launch(server.url("/"));
    // The launch has run 0.5 s, so this reaches 3.0 s of game time. The logo scene takes the first
    // 0.2 s, so a 3-s limit that starts after it is still open here and has passed at 3.5 s, after
    // the next step.
    game->send("step 2.5");
    EXPECT_FALSE(logged(*game, "read config from cache")) << "the server still has time";
    game->send("step 0.5");
    EXPECT_TRUE(logged(*game, "PromoteHelper :read config from cache"));
    EXPECT_FALSE(logged(*game, "read config from www"));
    EXPECT_TRUE(waitShown(*game, kPopUp));
    EXPECT_EQ(server.hits("/pconfig.json"), 1) << "the download goes on";

    server.release("/pconfig.json");
    // The late reply comes in wall time while frames are virtual: wait up to 10 s of wall time.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The log line is the signal that the reply was handled; the file is compared only after it.
    while (!logged(*game, "read config from www") && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        game->send("frames 10");
    }
    EXPECT_TRUE(logged(*game, "PromoteHelper :read config from www"));
    // An exact match with the served text: the document is stored as received, not parsed and
    // written again.
    EXPECT_EQ(fileText(data() / "pconfig.json"), late);
}

TEST_F(Promotion, WithoutServerOrCacheTheBuiltInCopyShowsADrawnCard) {
    // Nothing listens on a closed port, so the requests fail instead of hanging as in the test
    // before.
    const std::string unreachable = "http://127.0.0.1:" + std::to_string(testsupport::closedLocalPort()) + "/";
    firstRun(unreachable);
    auto game = launch(unreachable);
    ASSERT_TRUE(waitShown(*game, kPopUp));
    EXPECT_TRUE(logged(*game, "PromoteHelper :read config from local resources"));
    const std::string sprite = game->object(kPopUpPicture)["image"]["sprite"];
    // rfind with position 0 can match only at the very start, so this is a prefix test.
    EXPECT_EQ(sprite.rfind("pad/", 0), 0u) << sprite;
    EXPECT_EQ(sprite.substr(sprite.size() - 2), "_p") << "the portrait card on a portrait screen";
    // The built-in copy must not be saved as if it were a download, or a later run would find it
    // as its cache.
    EXPECT_FALSE(std::filesystem::exists(data() / "pconfig.json"));
    EXPECT_FALSE(game->object(kIcon)["active"]) << "the block has no built-in copy";
}

}  // namespace
}  // namespace e2e
