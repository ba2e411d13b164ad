// The promotion pop-up through the real classes and scene content, against a local server.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>

#include "engine/base/Md5.h"
#include "engine/image/ImageData.h"
#include "engine/ui/Image.h"
#include "foundation/AppSettings.h"
#include "promote/PictureCacheName.h"
#include "promote/PictureCacheTrim.h"
#include "promote/PromoteFixtures.h"
#include "promote/PromoteHelper.h"
#include "promote/PromoteWorld.h"
#include "support/TempDir.h"

using nlohmann::json;
using promotefix::fileText;
using testsupport::PromoteRun;

namespace {

// The container is what appears and disappears; the picture inside carries the sprite, the size
// and the grow animation.
constexpr const char* kContainer = "promoteDialog/appImageContainer";
constexpr const char* kPicture = "promoteDialog/appImageContainer/appImage";

// Runs within one test share the data folder and the server, so what one run stores or caches is
// what the next one finds. Hit counts add up over those runs too.
class PromoteHelperTest : public ::testing::Test {
protected:
    std::filesystem::path data() const { return dir.path() / "data"; }
    std::string prefix() const { return server.url("/"); }
    // A first run of the app: it only stores "FirstTime".
    void firstRun() {
        // The run ends with this function, so the next PromoteRun on the same folder is the app's
        // second. A test that expects the pop-up needs this first, since the first run never shows
        // it.
        PromoteRun run(data(), prefix());
        run.frames(5);
    }
    // The name is made from the full address including the server's host and port, so it has to go
    // through server.url and not the bare path.
    std::filesystem::path cached(const std::string& path) const {
        return data() / "ImageCache" / promote::cacheName(server.url(path));
    }
    // The default 1000 x 500 is shown as 640 x 320 on the portrait home screen.
    void servePicture(const std::string& path, int w = 1000, int h = 500) {
        server.serve(path, testsupport::pngBytes(w, h), "image/png");
    }

    testsupport::TempDir dir;
    testsupport::FixtureHttpServer server;
};

// Only the last of the five list items is left after filtering. It has no platform at all, which
// counts as fitting this device, whereas "ios" does not.
TEST_F(PromoteHelperTest, FirstRunShowsNothingAndASecondRunDownloadsFiltersCachesAndShows) {
    const json entries = json::array({
        nullptr,
        [&] { auto e = promotefix::popUpEntry(server, "com.other.ios", "/ios.png"); e["platform"] = "ios"; return e; }(),
        promotefix::popUpEntry(server, "com.tavrosoft.tepora", "/self.png"),
        promotefix::popUpEntry(server, "com.installed", "/installed.png"),
        [&] { auto e = promotefix::popUpEntry(server, "com.a", "/a.png"); e.erase("platform"); return e; }(),
    });
    const std::string doc = promotefix::popUpDocument(entries);
    server.serve("/pconfig.json", doc);
    servePicture("/a.png");
    {
        PromoteRun run(data(), prefix(), {"com.installed"});
        // Thirty frames give a wrongly started download time to reach the server before its hit
        // count is checked.
        run.frames(30);
        EXPECT_EQ(run.engine().store().getInt("FirstTime"), 1);
        EXPECT_FALSE(run.at("promoteDialog")->activeSelf());
        EXPECT_EQ(run.log.count(engine::LogLevel::Info, "Promote FirstTime  show"), 1);
    }
    EXPECT_EQ(server.hits("/pconfig.json"), 0) << "the first run asks nothing of the server";

    PromoteRun run(data(), prefix(), {"com.installed"});
    ASSERT_TRUE(run.runUntil([&] { return run.shown(kContainer); }));
    EXPECT_EQ(run.log.count(engine::LogLevel::Info, "PromoteHelper :read config from www"), 1);
    EXPECT_EQ(run.log.count(engine::LogLevel::Info, "PromoteHelper : after filter promoteCount=1"), 1);
    EXPECT_EQ(run.sprite(kPicture), server.url("/a.png"));
    // Asked about every entry that passed the platform and own-package checks, in order.
    const auto asked = run.hostCalls("isAppInstalled");
    // The null, the other platform and the app's own package are dropped before the host is asked,
    // so only two questions remain, and the installed package is dropped by the answer to the
    // first.
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0]["args"][0], "com.installed");
    EXPECT_EQ(asked[1]["args"][0], "com.a");

    // The reply is cached unchanged with its checksum record, the picture as PNG.
    EXPECT_EQ(fileText(data() / "pconfig.json"), doc);
    // The checksum is stored under the document's own file name and must be that of the file on
    // disk, so the two have to be written together.
    EXPECT_EQ(run.engine().store().getString("pconfig.json"), engine::md5FileHex(data() / "pconfig.json"));
    EXPECT_TRUE(engine::loadImageFile(cached("/a.png")).valid());

    // 1000 x 500 in the 800 x 1280 home screen, growing from nothing with an overshoot.
    engine::SceneObject* picture = run.at(kPicture);
    EXPECT_EQ(picture->size, (engine::Vec2{640, 320}));
    EXPECT_LT(picture->localScale.x, 0.2f) << "one frame into the grow";
    run.frames(30);
    // The grow goes past full size and comes back: above 1 after 30 more frames, exactly 1 after
    // another 20.
    EXPECT_GT(picture->localScale.x, 1.0f) << "back-out overshoots half-way";
    run.frames(20);
    EXPECT_FLOAT_EQ(picture->localScale.x, 1.0f);
    // The default of -1 lies outside the checked range, so a key that was never written fails the
    // test.
    const int lastShow = run.engine().store().getInt("LastShow", -1);
    EXPECT_GE(lastShow, 0);
    EXPECT_LE(lastShow, 1439);

    run.engine().clickObject(picture);
    const auto market = run.hostCalls("gotoMarket");
    ASSERT_EQ(market.size(), 1u);
    EXPECT_EQ(market[0]["args"], json::array({"market://details?id=com.a"}));
    // Checked with no frame after the click, unlike the close control, which lets the picture
    // shrink first.
    EXPECT_FALSE(run.shown(kContainer)) << "a tap hides the pop-up at once";
}

// The last argument starts the run without a network. Pop-up and block each log it and give up,
// and FirstTime still returns the default -1, so this start is not counted as the first run.
TEST_F(PromoteHelperTest, OfflineAtCreationTriesNothingAndLeavesFirstTimeAlone) {
    PromoteRun run(data(), prefix(), {}, false);
    run.frames(200);
    EXPECT_EQ(run.log.count(engine::LogLevel::Info, "Promote NetworkError"), 2) << "pop-up and block";
    EXPECT_FALSE(run.at("promoteDialog")->activeSelf());
    EXPECT_EQ(run.engine().store().getInt("FirstTime", -1), -1);
    EXPECT_EQ(server.hits("/pconfig.json"), 0);
}

// The second object marks itself as loaded but shows nothing and sends no request, even after 300
// frames. The static showedTimes is shared by the objects of a run and stands at 2 once both have
// been counted.
TEST_F(PromoteHelperTest, OnlyTheFirstPopUpObjectOfARunTries) {
    firstRun();
    server.serve("/pconfig.json", promotefix::popUpDocument(json::array({promotefix::popUpEntry(server, "com.a", "/a.png")})));
    servePicture("/a.png");
    PromoteRun run(data(), prefix());
    ASSERT_TRUE(run.runUntil([&] { return run.shown(kContainer); }));
    auto* second = run.engine().createObject("secondPopUp")->addComponent<PromoteHelper>();
    run.frames(300);
    EXPECT_TRUE(second->isLoad);
    EXPECT_FALSE(second->isImageShowed);
    EXPECT_EQ(server.hits("/pconfig.json"), 1);
    EXPECT_EQ(PromoteHelper::showedTimes, 2);
}

// The document's disable text names this app's package, which overrules an entry that would pass
// every filter. The picture is not even requested.
TEST_F(PromoteHelperTest, ADisabledPackageShowsNothingWhateverTheEntries) {
    firstRun();
    server.serve("/pconfig.json", promotefix::popUpDocument(json::array({promotefix::popUpEntry(server, "com.a", "/a.png")}),
                                                            "com.tavrosoft.tepora"));
    servePicture("/a.png");
    PromoteRun run(data(), prefix());
    // Nothing appears in this case, so the log line is the signal that the document has been read
    // and judged.
    ASSERT_TRUE(run.runUntilLogged("package disabled! not show self-promote"));
    run.frames(60);
    EXPECT_FALSE(run.shown(kContainer));
    EXPECT_EQ(server.hits("/a.png"), 0);
}

// A reply with a value of the wrong kind must not replace a good cached document. The pop-up falls
// back to that document in the same run, where the block shows nothing until a later one.
TEST_F(PromoteHelperTest, ARejectedDownloadFallsBackToTheCacheAndLeavesItsFileAsItWas) {
    firstRun();
    const std::string good =
        promotefix::popUpDocument(json::array({promotefix::popUpEntry(server, "com.a", "/a.png")}));
    server.serve("/pconfig.json", good);
    servePicture("/a.png");
    {
        PromoteRun run(data(), prefix());
        ASSERT_TRUE(run.runUntil([&] { return run.shown(kContainer); }));
    }
    const std::string checksum = engine::md5FileHex(data() / "pconfig.json");
    // Each row spoils one field of an otherwise good entry, so that field alone causes the
    // rejection.
    const struct {
        const char* label;
        const char* field;
        json value;
    } rejected[] = {{"quoted number", "status", "1"}, {"null integer", "type", nullptr}, {"fraction", "status", 1.5}};
    for (const auto& r : rejected) {
        SCOPED_TRACE(r.label);
        auto entry = promotefix::popUpEntry(server, "com.b", "/b.png");
        entry[r.field] = r.value;
        server.serve("/pconfig.json", promotefix::popUpDocument(json::array({entry})));
        PromoteRun run(data(), prefix());
        ASSERT_TRUE(run.runUntil([&] { return run.shown(kContainer); }));
        EXPECT_EQ(run.log.count(engine::LogLevel::Error, "JsonMapper"), 1);
        EXPECT_EQ(run.log.count(engine::LogLevel::Info, "PromoteHelper :read config from cache"), 1);
        // The rejected reply names /b.png, so seeing /a.png proves which of the two documents was
        // used.
        EXPECT_EQ(run.sprite(kPicture), server.url("/a.png")) << "the cached document's entry";
        // File and checksum record are both compared with their values from before, because
        // changing one without the other would break the pair.
        EXPECT_EQ(fileText(data() / "pconfig.json"), good);
        EXPECT_EQ(run.engine().store().getString("pconfig.json"), checksum);
    }
    // The count covers the run that filled the cache and the three after it.
    EXPECT_EQ(server.hits("/a.png"), 1) << "later runs read the cached picture";
}

TEST_F(PromoteHelperTest, APictureThatFailsOrIsNoImageCachesAndShowsNothing) {
    firstRun();
    server.serve("/pconfig.json", promotefix::popUpDocument(json::array({promotefix::popUpEntry(server, "com.a", "/a.png")})));
    const struct {
        const char* label;
        // The replies are set up by a call and not in the table itself, because both use the same
        // path and the second would replace the first before its run.
        std::function<void()> serve;
    } replies[] = {
        {"not an image", [&] { server.serve("/a.png", "<html>no picture here</html>", "text/html"); }},
        {"an error reply holding a picture", [&] {
             server.serve("/a.png", testsupport::pngBytes(10, 10), "image/png");
             // The body would decode as a picture, so only the status can keep it out.
             server.fail("/a.png", 404);
         }},
    };
    for (const auto& r : replies) {
        SCOPED_TRACE(r.label);
        r.serve();
        PromoteRun run(data(), prefix());
        ASSERT_TRUE(run.runUntilLogged("nothing cached"));
        run.frames(60);
        EXPECT_EQ(run.log.count(engine::LogLevel::Warning, "nothing cached"), 1);
        EXPECT_FALSE(run.shown(kContainer));
        // With no file left behind, a later start has nothing bad to read and asks the server
        // again.
        EXPECT_FALSE(std::filesystem::exists(cached("/a.png")));
    }
}

TEST_F(PromoteHelperTest, ALargePhotographIsCachedAsItCameAndShowsAgainOnLaterStarts) {
    firstRun();
    // Under the 8 MiB download cap as a JPEG; re-encoded as PNG it would be past it.
    const std::string photo = testsupport::noisyJpegBytes(1440, 2560);
    // Guards the test's own input: a photo over the limit would be refused for its size and the
    // checks below would fail for the wrong reason.
    ASSERT_LT(photo.size(), engine::kPictureReplyLimit);
    server.serve("/photo.jpg", photo, "image/jpeg");
    server.serve("/pconfig.json", promotefix::popUpDocument(json::array({promotefix::popUpEntry(server, "com.a", "/photo.jpg")})));
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start == 0 ? "downloaded" : "from the cache");
        PromoteRun run(data(), prefix());
        ASSERT_TRUE(run.runUntil([&] { return run.shown(kContainer); }));
        // Compared inside EXPECT_TRUE so that a failure does not print megabytes of image bytes.
        EXPECT_TRUE(fileText(cached("/photo.jpg")) == photo) << "the downloaded bytes, unchanged";
    }
    // One hit over both starts, so the second picture came from the file.
    EXPECT_EQ(server.hits("/photo.jpg"), 1);
}

// A bad cache file must neither block the picture for good nor cost an extra start: the same run
// warns, removes it, downloads and shows the picture.
TEST_F(PromoteHelperTest, ACachedPictureThatCannotBeReadIsRemovedAndFetchedAgain) {
    firstRun();
    servePicture("/a.png");
    server.serve("/pconfig.json", promotefix::popUpDocument(json::array({promotefix::popUpEntry(server, "com.a", "/a.png")})));
    const std::string good = testsupport::pngBytes(1000, 500);
    // The files go wrong in different ways: no bytes, bytes of another format, a real picture that
    // breaks off half-way, and one byte more than the read limit.
    const struct {
        const char* label;
        std::string bytes;
    } entries[] = {
        {"empty", ""},
        {"not a picture", "<html>gone</html>"},
        {"cut short", good.substr(0, good.size() / 2)},
        {"past the read cap", std::string(engine::kPictureReplyLimit + 1, 'x')},
    };
    int downloads = 0;
    for (const auto& e : entries) {
        SCOPED_TRACE(e.label);
        std::filesystem::create_directories(cached("/a.png").parent_path());
        // Overwrites the good file the previous row's run has just cached, so each row starts from
        // its own broken entry.
        std::ofstream(cached("/a.png"), std::ios::binary) << e.bytes;
        PromoteRun run(data(), prefix());
        ASSERT_TRUE(run.runUntil([&] { return run.shown(kContainer); }));
        EXPECT_EQ(run.log.count(engine::LogLevel::Warning, "cached image cannot be read, removed"), 1);
        // Each row must cost exactly one more request: none would mean the broken file was used,
        // two that the new one was not kept.
        EXPECT_EQ(server.hits("/a.png"), ++downloads) << "fetched again at once";
        EXPECT_TRUE(fileText(cached("/a.png")) == good) << "the fresh download";
    }
}

// Blocking the worker separates decoding from the frame loop: frames keep running while the
// picture, already received, waits its turn.
TEST_F(PromoteHelperTest, APictureIsDecodedOnTheWorkerWhileFramesGoOn) {
    firstRun();
    servePicture("/a.png");
    server.serve("/pconfig.json", promotefix::popUpDocument(json::array({promotefix::popUpEntry(server, "com.a", "/a.png")})));
    PromoteRun run(data(), prefix());
    // Keeps the worker busy, as a large picture before this one would.
    struct Gate : engine::BackgroundTask {
        // A shared future lets the task hold its own handle while the test keeps the promise that
        // opens it.
        std::shared_future<void> open;
        void run() override { open.wait(); }
    };
    // Declared after run and so destroyed before it. If an assertion returns early, the abandoned
    // promise ends the wait and the worker is not left blocked while the run is torn down.
    std::promise<void> open;
    auto gate = std::make_shared<Gate>();
    gate->open = open.get_future().share();
    // Submitted before any frame runs, so it is ahead of the picture in the worker's queue.
    run.engine().work().submit(gate);
    // One hit and an idle HTTP side mean the reply is complete, so from here on only the decoding
    // is outstanding.
    ASSERT_TRUE(run.runUntil([&] { return server.hits("/a.png") == 1 && !run.engine().http().busy(); }));
    run.frames(60);
    EXPECT_FALSE(run.shown(kContainer)) << "decoded behind the held task, not in a frame";
    open.set_value();
    ASSERT_TRUE(run.runUntil([&] { return run.shown(kContainer); }));
    EXPECT_EQ(run.sprite(kPicture), server.url("/a.png"));
}

// Reading a picture has to count as using it. /a.png starts as the oldest file, two hours back,
// and would be the first to go if its time were not renewed when the first round shows it.
TEST_F(PromoteHelperTest, TheCacheKeepsItsMostRecentlyUsedPicturesWithinItsLimit) {
    firstRun();
    // A full cache: the picture of /a.png used longest ago, then other pictures.
    const auto hourAgo = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    std::filesystem::create_directories(cached("/a.png").parent_path());
    std::ofstream(cached("/a.png"), std::ios::binary) << testsupport::pngBytes(100, 50);
    std::filesystem::last_write_time(cached("/a.png"), hourAgo - std::chrono::hours(1));
    // Adds one file fewer than the limit, which together with /a.png fills the cache exactly.
    // Their times rise by a second each, so old0 is the oldest of them.
    for (std::size_t i = 0; i + 1 < promote::kCacheMaxFiles; ++i) {
        const auto file = cached("/old" + std::to_string(i) + ".png");
        std::ofstream(file, std::ios::binary) << testsupport::pngBytes(10, 10);
        std::filesystem::last_write_time(file, hourAgo + std::chrono::seconds(i));
    }
    // The first round only reads, so nothing has to go. The second adds /b.png, one file too many,
    // and exactly one file must make room.
    for (const char* picture : {"/a.png", "/b.png"}) {
        SCOPED_TRACE(picture);
        servePicture(picture);
        server.serve("/pconfig.json", promotefix::popUpDocument(json::array({promotefix::popUpEntry(server, "com.a", picture)})));
        PromoteRun run(data(), prefix());
        ASSERT_TRUE(run.runUntil([&] { return run.shown(kContainer); }));
    }
    // The server does offer /a.png, so zero hits show that the cache was preferred and not that
    // the request failed.
    EXPECT_EQ(server.hits("/a.png"), 0) << "read from the cache, which marks it as used";
    EXPECT_TRUE(std::filesystem::exists(cached("/a.png")));
    EXPECT_TRUE(std::filesystem::exists(cached("/b.png")));
    EXPECT_FALSE(std::filesystem::exists(cached("/old0.png"))) << "the least recently used went";
    EXPECT_TRUE(std::filesystem::exists(cached("/old1.png")));
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(cached("/a.png").parent_path())) ++files;
    // Back at the limit exactly: a trim that removed more than needed would leave fewer.
    EXPECT_EQ(files, promote::kCacheMaxFiles);
}

TEST_F(PromoteHelperTest, OnlyHttpAndHttpsPictureAddressesAreFetchedNeverLocalFiles) {
    firstRun();
    // A picture on this device that a hostile document points at, under a folder named "http".
    const std::filesystem::path secret = dir.path() / "http" / "secret.png";
    std::filesystem::create_directories(secret.parent_path());
    std::ofstream(secret, std::ios::binary) << testsupport::pngBytes(40, 40);
    servePicture("/a.png");
    const std::string fromServer = server.url("/a.png");
    const struct {
        std::string address;
        bool shown;
    } cases[] = {
        {"file://" + secret.string(), false},
        {"FILE://" + secret.string(), false},
        {"jar:file://" + dir.path().string() + "!/assets/../http/secret.png", false},
        {"ftp://127.0.0.1/http/secret.png", false},
        {"HTTP://" + fromServer.substr(7), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        // Cleared for each address, so the checks on the cache folder speak of this round only.
        std::filesystem::remove_all(data() / "ImageCache");
        auto entry = promotefix::popUpEntry(server, "com.a", "/a.png");
        // The portrait address is the one replaced because Init copies it into image_url on this
        // screen.
        entry["image_url_p"] = c.address;
        server.serve("/pconfig.json", promotefix::popUpDocument(json::array({entry})));
        PromoteRun run(data(), prefix());
        ASSERT_TRUE(run.runUntilLogged("show promote imageurl="));
        if (c.shown) {
            ASSERT_TRUE(run.runUntil([&] { return run.shown(kContainer); }));
            // The name is made from the address as the document spells it, capitals included.
            EXPECT_TRUE(std::filesystem::exists(data() / "ImageCache" / promote::cacheName(c.address)));
            continue;
        }
        run.frames(60);
        EXPECT_EQ(run.log.count(engine::LogLevel::Warning, "picture address refused"), 1);
        EXPECT_FALSE(run.shown(kContainer));
        EXPECT_FALSE(std::filesystem::exists(data() / "ImageCache")) << "nothing copied into the cache";
    }
}

// The demo list (the headless game's) shows a built-in card; a player's build carries an empty
// list, so without server and cache the pop-up stays hidden.
TEST_F(PromoteHelperTest, WithoutServerAndCacheTheBuiltInListDecides) {
    for (const bool demo : {true, false}) {
        SCOPED_TRACE(demo ? "demo list" : "empty list");
        // Each round starts from an empty data folder, so the first run is repeated and no
        // document or picture is left over from the round before.
        std::filesystem::remove_all(data());
        std::filesystem::create_directories(data());
        firstRun();
        // Set before the run is created, so the pop-up finds the choice when it looks for its
        // built-in list.
        AppSettings::set("BUILT_IN_PROMOTION", demo ? "demo" : "none");
        // Nothing listens on this port, so the download fails and, with no cache either, the
        // built-in list is what remains.
        PromoteRun run(data(), "http://127.0.0.1:" + std::to_string(testsupport::closedLocalPort()) + "/");
        // Stand-ins for the drawn cards, which these runs do not draw.
        const std::string png = testsupport::pngBytes(600, 900);
        // A picture is supplied under each of the three names, so the test does not depend on
        // which card is chosen.
        for (const char* name : {"pad/bubblebay_p", "pad/paperkites_p", "pad/sproutgarden_p"})
            run.engine().resources().addPicture(
                name, engine::makePicture(name, engine::decodeImage(std::vector<std::uint8_t>(png.begin(), png.end()))));
        ASSERT_TRUE(run.runUntilLogged("PromoteHelper :read config from local resources"));
        run.frames(60);
        EXPECT_EQ(run.log.count(engine::LogLevel::Info, "PromoteHelper :read config from local resources"), 1);
        // The local list is read in both rounds and logs the same line; only its content decides
        // whether anything appears.
        EXPECT_EQ(run.shown(kContainer), demo);
        if (demo) {
            // rfind with position 0 matches at the start only, so this is a test for the prefix.
            EXPECT_EQ(run.sprite(kPicture).rfind("pad/", 0), 0u) << run.sprite(kPicture);
        }
        // The built-in list is not written out as a cached document, so it cannot pass for a
        // server reply on a later start.
        EXPECT_FALSE(std::filesystem::exists(data() / "pconfig.json"));
    }
}

// At 60 frames a second 0.4 seconds are 24 frames, so the picture must still be there after 18 and
// gone after 26.
TEST_F(PromoteHelperTest, TheCloseControlShrinksThePictureAwayOverFourTenthsOfASecond) {
    firstRun();
    server.serve("/pconfig.json", promotefix::popUpDocument(json::array({promotefix::popUpEntry(server, "com.a", "/a.png")})));
    servePicture("/a.png");
    PromoteRun run(data(), prefix());
    ASSERT_TRUE(run.runUntil([&] { return run.shown(kContainer); }));
    // Lets the grow finish, so the shrink starts from full size.
    run.frames(60);
    run.engine().clickObject(run.at("promoteDialog/appImageContainer/appImage/closeImage"));
    run.frames(18);
    EXPECT_TRUE(run.shown(kContainer));
    run.frames(8);
    EXPECT_FALSE(run.shown(kContainer));
    // Closing must not open the store, which only a tap on the picture does.
    EXPECT_TRUE(run.hostCalls("gotoMarket").empty());
}

}  // namespace
