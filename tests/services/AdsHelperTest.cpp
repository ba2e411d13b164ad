/*
 * Drives the AdsHelper singleton against two simulated ad networks and checks which ad shows, what
 * loads, what is logged and what the reward callback receives. Each test changes a copy of the
 * quick settings, builds an AdsWorld from it, sends requests as a string of online and offline
 * marks, and reads the networks' counters. The log capture is made before the world where the
 * start's own lines matter, and after it where they would disturb the counts. Ads stay open until
 * a test clicks "AdClose".
 */
#include <gtest/gtest.h>

#include "services/AdsHelper.h"
#include "services/ServicesFixture.h"
#include "support/LogCapture.h"

using engine::LogLevel;

namespace {

// The base class is built first, so the engine and its ad services exist before the helper is
// asked for.
struct AdsWorld : testsupport::ServicesWorld {
    explicit AdsWorld(const platform::common::PlatformConfigs& configs, bool startOnline = true)
        : ServicesWorld(configs) {
        // The counter is static and outlives a world. A count left by an earlier case would move
        // the request that shows an ad.
        AdsHelper::gameTimes = 0;
        // Must come before Instance(): the first loads belong to the start, and with the network
        // off they fail.
        engine.device().setNetworkReachable(startOnline);
        ads = AdsHelper::Instance();
        frames(2);  // loads answer
    }
    // One ad request per character: '1' made online, '0' offline.
    void requests(const std::string& online) {
        // An ad shown by an earlier request is not closed here, so later requests are made and
        // counted while it is still open.
        for (char c : online) {
            engine.device().setNetworkReachable(c == '1');
            ads->ShowInterstitial();
            frames(1);
        }
        // Leaves the network on even after a string that ends in '0', so later frames in the test
        // run online.
        engine.device().setNetworkReachable(true);
    }
    platform::common::SimPrimaryAdNetwork& primary() { return backends->ads(); }
    platform::common::SimVideoAdNetwork& video() { return backends->video(); }

    AdsHelper* ads = nullptr;
};

// The lists script the load results: interstitial and rewarded for the primary network, orvex for
// the second one. The three numbers are the shows expected on each after all requests.
struct AdCase {
    const char* what;
    std::string online;
    std::vector<std::string> interstitial, rewarded, orvex;
    int interstitials, rewardeds, orvexes;
};

// Only online requests move the count, and an ad is due when it reaches 4 and 8. With "10111" the
// count goes 1, 1, 2, 3, 4, so the fifth request shows the ad. A shown interstitial is not
// replaced, so at 8 the primary video is next, then the second network. In the last row the second
// network serves at 4 and has nothing left at 8 and 12.
TEST(AdsHelperTest, EveryFourthOnlineRequestShowsTheBestReadyAd) {
    const std::vector<std::string> ok{"ok"}, fail{"fail"}, empty{"empty"};
    const std::vector<AdCase> cases{
        {"the first three requests show nothing", "111", ok, ok, ok, 0, 0, 0},
        {"the fourth shows the interstitial", "1111", ok, ok, ok, 1, 0, 0},
        {"an offline request does not count", "1011", ok, ok, ok, 0, 0, 0},
        {"so the ad comes at the fifth", "10111", ok, ok, ok, 1, 0, 0},
        {"no interstitial: the primary video", "1111", fail, ok, ok, 0, 1, 0},
        {"an empty load counts as none", "1111", empty, ok, ok, 0, 1, 0},
        {"no primary ad: the second network", "1111", fail, fail, ok, 0, 0, 1},
        {"nothing loaded: nothing shows", "1111", fail, fail, fail, 0, 0, 0},
        {"interstitial used: the eighth shows the video", "11111111", ok, ok, ok, 1, 1, 0},
        {"then the second network", "11111111", ok, fail, ok, 1, 0, 1},
        {"then nothing", "11111111", ok, fail, fail, 1, 0, 0},
        {"the second network serves once per run", "111111111111", fail, fail, ok, 0, 0, 1},
    };
    for (const auto& c : cases) {
        // Fresh settings and a fresh world for each row keep used ads and show counters from
        // carrying over.
        auto configs = testsupport::ServicesWorld::quickConfigs();
        configs.ads.interstitialLoads = c.interstitial;
        configs.ads.rewardedLoads = c.rewarded;
        configs.video.loads = c.orvex;
        AdsWorld w(configs);
        w.requests(c.online);
        EXPECT_EQ(w.primary().interstitialShows(), c.interstitials) << c.what;
        EXPECT_EQ(w.primary().rewardedShows(), c.rewardeds) << c.what;
        EXPECT_EQ(w.video().shows(), c.orvexes) << c.what;
        // Showing an ad does not reset the count: eight online requests leave 8, and "1011" leaves
        // 3.
        EXPECT_EQ(AdsHelper::gameTimes, static_cast<int>(std::count(c.online.begin(), c.online.end(), '1'))) << c.what;
    }
}

// A player's build has no ad network: nothing loads or shows, requests are still counted, and
// the start leaves no error for the terminal.
TEST(AdsHelperTest, WithoutAdNetworksNothingLoadsOrShows) {
    auto configs = testsupport::ServicesWorld::quickConfigs();
    configs.simulatedAds = false;
    testsupport::LogCapture log;
    AdsWorld w(configs);
    w.requests("11111111");
    // The counters are added up because a sum of zero means that none of them moved.
    EXPECT_EQ(w.primary().interstitialLoads() + w.primary().rewardedLoads(), 0);
    EXPECT_EQ(w.primary().interstitialShows() + w.primary().rewardedShows() + w.video().shows(), 0);
    EXPECT_FALSE(w.ads->IsVideoReady());
    EXPECT_EQ(AdsHelper::gameTimes, 8);
    // The failed set-up of the second network is reported at Info level, which is why the error
    // count below can stay zero.
    EXPECT_EQ(log.count(LogLevel::Info, "iabhelper init Orvex Ads : failed"), 1);
    EXPECT_EQ(log.count(LogLevel::Error), 0);
}

// The first request logs 0 and raises the count to 1. The offline one writes no such line, or "1"
// would appear twice. The last logs 1 and leaves the count at 2, which no request has logged yet.
TEST(AdsHelperTest, RequestsAreLoggedWithTheCountBefore) {
    AdsWorld w(testsupport::ServicesWorld::quickConfigs());
    testsupport::LogCapture log;
    w.requests("101");
    EXPECT_EQ(log.count(LogLevel::Info, "show interstitial gameTimes= 0"), 1);
    EXPECT_EQ(log.count(LogLevel::Info, "show interstitial gameTimes= 1"), 1);
    EXPECT_EQ(log.count(LogLevel::Info, "show interstitial gameTimes= 2"), 0);
}

// The fourth request opens the interstitial, and the click closes it. Each event line must appear
// exactly once over the whole life of the ad.
TEST(AdsHelperTest, ClosingTheInterstitialLogsItsEventsAndLoadsNothing) {
    AdsWorld w(testsupport::ServicesWorld::quickConfigs());
    testsupport::LogCapture log;
    w.requests("1111");
    // Fatal on failure, because the closing line can only come from an ad that was open.
    ASSERT_TRUE(w.engine.overlays().click("AdClose"));
    w.frames(2);
    for (const char* line : {"Interstitial ad full screen content opened.", "Interstitial ad recorded an impression.",
                             "Interstitial ad paid 1500 USD.", "Interstitial ad full screen content closed."})
        EXPECT_EQ(log.count(LogLevel::Info, line), 1) << line;
    // Both counters still hold the single load from the start, so closing an interstitial fetches
    // no new ad.
    EXPECT_EQ(w.primary().interstitialLoads(), 1);
    EXPECT_EQ(w.primary().rewardedLoads(), 1);
}

TEST(AdsHelperTest, AClosedPrimaryVideoLoadsAgainAndPaysTheCallback) {
    auto configs = testsupport::ServicesWorld::quickConfigs();
    // Without an interstitial the fourth request falls through to the primary video.
    configs.ads.interstitialLoads = {"fail"};
    AdsWorld w(configs);
    std::vector<bool> rewards;
    w.ads->SetRewardVideoCallBack([&](bool status) { rewards.push_back(status); });
    w.requests("1111");
    // The reward is already there while the ad is still open; closing it is not what pays.
    EXPECT_EQ(rewards, std::vector<bool>{true});
    ASSERT_TRUE(w.engine.overlays().click("AdClose"));
    w.frames(2);
    // One load from the start and one after the close, unlike the interstitial, which is not
    // loaded again.
    EXPECT_EQ(w.primary().rewardedLoads(), 2);
    EXPECT_TRUE(w.ads->IsVideoReady());
}

// The retry happens once: load attempts go from 1 to 2 when the network first appears, and stay at
// 2 after it drops and returns. The video gets no retry.
TEST(AdsHelperTest, StartedOfflineTheFirstSightOfTheNetworkLoadsOneInterstitial) {
    testsupport::LogCapture log;
    AdsWorld w(testsupport::ServicesWorld::quickConfigs(), /*startOnline=*/false);
    // Both loads are tried even offline and end in an error, so the load counters below count
    // attempts, not ads received.
    EXPECT_EQ(log.count(LogLevel::Error, "admob  interstitial ad failed to load an ad with error : "), 1);
    EXPECT_EQ(log.count(LogLevel::Error, "admob video ad failed to load an ad with error : "), 1);
    // Frames without a network must not start further attempts.
    w.frames(10);
    EXPECT_EQ(w.primary().interstitialLoads(), 1);

    w.engine.device().setNetworkReachable(true);
    w.frames(3);
    EXPECT_EQ(w.primary().interstitialLoads(), 2);
    w.engine.device().setNetworkReachable(false);
    w.frames(3);
    w.engine.device().setNetworkReachable(true);
    w.frames(3);
    EXPECT_EQ(w.primary().interstitialLoads(), 2);
    EXPECT_EQ(w.primary().rewardedLoads(), 1);

    w.requests("1111");
    // The single retry really delivered an ad, since the fourth counted request can show it.
    EXPECT_EQ(w.primary().interstitialShows(), 1);
}

// An empty callback list with a null logLine describes an outcome that the helper passes over in
// silence.
struct OrvexCase {
    std::string outcome;
    std::vector<bool> callbacks;
    const char* logLine;
};

// Calls ShowOrvexAds directly, so neither the request count nor the order of networks plays a
// part.
TEST(AdsHelperTest, SecondNetworkOutcomesReachTheCallback) {
    const std::vector<OrvexCase> cases{
        {"completed", {true}, "AdsHelper orvex ads callback : COMPLETED  0"},
        {"failed", {false}, "AdsHelper orvex ads callback : Failed  0"},
        {"skipped", {}, nullptr},
    };
    for (const auto& c : cases) {
        auto configs = testsupport::ServicesWorld::quickConfigs();
        configs.video.showOutcome = c.outcome;
        AdsWorld w(configs);
        ASSERT_TRUE(w.ads->isOrvexAdsLoadedNow()) << c.outcome;
        std::vector<bool> got;
        w.ads->SetRewardVideoCallBack([&](bool status) { got.push_back(status); });
        testsupport::LogCapture log;
        w.ads->ShowOrvexAds();
        // The ad counts as used from the moment it is shown, before it is closed.
        EXPECT_FALSE(w.ads->isOrvexAdsLoadedNow());
        // The result of the click is not checked, so the row continues whether or not an overlay
        // was up.
        w.engine.overlays().click("AdClose");
        w.frames(1);
        EXPECT_EQ(got, c.callbacks) << c.outcome;
        if (c.logLine) {
            EXPECT_EQ(log.count(LogLevel::Info, c.logLine), 1) << c.outcome;
            // An outcome that reaches the callback sets the type to -1; a skipped ad leaves it at
            // 0.
            EXPECT_EQ(w.ads->orvexAdsType(), -1);
        } else {
            EXPECT_EQ(log.count(LogLevel::Info, "orvex ads callback"), 0) << c.outcome;
            EXPECT_EQ(w.ads->orvexAdsType(), 0);
        }
    }
}

// Set-up can fail at three stages: the device is unsupported, initialization reports an error, or
// the load finds no ad. Each block ends its world and log before the next begins, so a count of 1
// belongs to one stage.
TEST(AdsHelperTest, SecondNetworkSetUpFailuresAreLogged) {
    auto unsupported = testsupport::ServicesWorld::quickConfigs();
    unsupported.video.supported = false;
    {
        testsupport::LogCapture log;
        AdsWorld w(unsupported);
        EXPECT_EQ(log.count(LogLevel::Info, "iabhelper init Orvex Ads : failed"), 1);
        // An unsupported network is never asked for an ad.
        EXPECT_EQ(w.video().loads(), 0);
    }
    auto initFails = testsupport::ServicesWorld::quickConfigs();
    initFails.video.initSucceeds = false;
    {
        testsupport::LogCapture log;
        AdsWorld w(initFails);
        // Both lines are expected: "success" only says that initialization was started, and the
        // failure is reported separately.
        EXPECT_EQ(log.count(LogLevel::Info, "iabhelper init Orvex Ads : success"), 1);
        EXPECT_EQ(log.count(LogLevel::Info, "Orvex Ads Initialization Failed: INTERNAL_ERROR - "), 1);
        EXPECT_FALSE(w.ads->IsVideoReady() && w.ads->isOrvexAdsLoadedNow());
    }
    auto loadFails = testsupport::ServicesWorld::quickConfigs();
    loadFails.video.loads = {"fail"};
    {
        testsupport::LogCapture log;
        AdsWorld w(loadFails);
        EXPECT_EQ(log.count(LogLevel::Info, "Loading Ad: rewardedVideo"), 1);
        EXPECT_EQ(log.count(LogLevel::Info, "Error loading Ad Unit rewardedVideo: NO_FILL - "), 1);
        EXPECT_EQ(w.video().gameId(), "3816402");
    }
}

}  // namespace
