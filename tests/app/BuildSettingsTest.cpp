// The game's build-time settings are one table: every setting any part of the
// game defines is in it, each default lives there alone, every layer reads it through
// typed keys, and --help shows it without giving secrets away.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "app/CommandLine.h"
#include "app/DemoServices.h"
#include "app/GameApp.h"
#include "app/PlatformServiceSettings.h"
#include "engine/Engine.h"
#include "foundation/AppSettings.h"
#include "foundation/SettingsTable.h"
#include "foundation/Var.h"
#include "promote/PromoteSettings.h"
#include "scores/WebLeaderboardSettings.h"
#include "services/ServiceSettings.h"
#include "support/TempDir.h"

namespace {

// A name is a key only when the table has it exactly once: a misspelling does not compile.
template <SettingName Name>
constexpr bool isKey = requires {
    settings::key<Name>();
};
// isKey turns a failed lookup into false, so the misspelled, lower-case and empty names below can
// be tested at compile time without stopping the build.
static_assert(isKey<"SIM_AD_LOAD_SECONDS">);
static_assert(!isKey<"SIM_AD_LOAD_SECOND">);
static_assert(!isKey<"sim_ad_load_seconds">);
static_assert(!isKey<"">);
// A key reads as the type its row gives.
static_assert(std::is_same_v<decltype(settings::SIM_AD_LOAD_SECONDS), const SettingKey<double>>);
static_assert(std::is_same_v<decltype(settings::SIM_ORVEX_SUPPORTED), const SettingKey<bool>>);
static_assert(
    std::is_same_v<decltype(settings::SIM_ORVEX_LOADS), const SettingKey<std::vector<std::string>>>);
static_assert(std::is_same_v<decltype(settings::webURL), const SettingKey<std::string>>);

// The options of a command line that must parse.
app::CommandLineOptions options(std::vector<std::string> args) {
    // The parser takes an argv as main gets it, so a program name goes in front. This must come
    // before the pointers are collected, because they point into the strings of args.
    args.insert(args.begin(), "tepora");
    std::vector<const char*> argv;
    for (auto& a : args) argv.push_back(a.c_str());
    std::ostringstream out, err;
    // value() throws when the parser refused the arguments, so a mistake in a test's own options
    // fails that test at once instead of running it with other settings.
    return app::parseCommandLine(static_cast<int>(argv.size()), argv.data(), out, err).options.value();
}

// Drops the test's overrides however it ends.
struct OverridesDropped {
    // Overrides are shared by the whole process. A destructor also runs when an ASSERT returns
    // early, so the next test still starts from the table's defaults.
    ~OverridesDropped() { AppSettings::clearOverrides(); }
};

// Reads the number from the row's text, so the tests below follow the table when a default
// changes.
double seconds(SettingKey<double> key) { return std::stod(key.row().defaultValue); }
// Only the text "1" counts as on here, so a flag's default in the table has to be written that way
// for the comparisons below to hold.
bool flag(SettingKey<bool> key) { return std::string(key.row().defaultValue) == "1"; }

TEST(BuildSettings, EverySettingOfTheGameIsInTheTableWithAValidDefault) {
    // The two loops check both directions: each name that was defined has a row, and each row can
    // be read, passes its own validation and has a help text.
    for (const auto& name : AppSettings::names())
        EXPECT_TRUE(AppSettings::info(name)) << name << " is not in the table";
    for (const SettingRow& s : settings::kTable) {
        // This holds only while no override is in force, so a test that leaves one behind can make
        // this one fail.
        EXPECT_EQ(AppSettings::get(s.name), s.defaultValue) << s.name;
        EXPECT_EQ(AppSettings::valueProblem(s.name, s.defaultValue), "") << s.name;
        EXPECT_NE(std::string(s.help), "") << s.name;
    }
    // A second definition elsewhere changes nothing.
    AppSettings::define("ANDROID_STORE_WEB_HOST", "other.example.com");
    EXPECT_EQ(AppSettings::get(settings::ANDROID_STORE_WEB_HOST), "store.example.com");
    // The help test below checks for hidden values only in rows that carry this mark, so losing it
    // would go unnoticed there.
    EXPECT_EQ(AppSettings::info("privateCode")->secret, true);
}

// What the platform services are told comes from the table, and --set reaches every layer
// that reads a setting: the services' configs, the helpers, the leaderboard, the promotion.
TEST(BuildSettings, TheTablesDefaultsAndTheRunsSetsReachEveryReader) {
    // Declared first and so destroyed last: the overrides stay in force until the game and the
    // folder are gone.
    const OverridesDropped dropped;
    testsupport::TempDir dir;
    // The first game is prepared without any --set, so these configs show the table alone. They
    // are held by value and outlive the game they came from.
    const auto defaults = app::prepareGame(options({"--data-dir", dir.path().string()})).configs;
    EXPECT_FALSE(defaults.simulatedAds);
    EXPECT_EQ(defaults.ads.loadSeconds, seconds(settings::SIM_AD_LOAD_SECONDS));
    EXPECT_EQ(defaults.video.closeAfterSeconds, seconds(settings::SIM_AD_CLOSE_SECONDS));
    EXPECT_EQ(defaults.games.answerSeconds, seconds(settings::SIM_GAMES_ANSWER_SECONDS));
    EXPECT_EQ(defaults.ads.showFails, flag(settings::SIM_ADMOB_SHOW_FAILS));
    EXPECT_EQ(defaults.video.supported, flag(settings::SIM_ORVEX_SUPPORTED));
    EXPECT_EQ(defaults.games.signedIn, flag(settings::SIM_GAMES_SIGNED_IN));
    // The default is expected as a list of one entry, so this line fits only a default without
    // commas.
    EXPECT_EQ(defaults.video.loads, std::vector<std::string>{settings::SIM_ORVEX_LOADS.row().defaultValue});
    EXPECT_EQ(defaults.video.showOutcome, settings::SIM_ORVEX_SHOW.row().defaultValue);
    EXPECT_EQ(defaults.host.storeWebHost, settings::ANDROID_STORE_WEB_HOST.row().defaultValue);
    EXPECT_EQ(defaults.host.moreGamesUrl, settings::MORE_GAMES_URL.row().defaultValue);
    EXPECT_TRUE(defaults.host.installedPackages.empty());

    // The values are written in different ways on purpose: flags as yes, off, false and 0, a
    // number with spaces around it, and lists with spaces and empty entries.
    auto game = app::prepareGame(options({"--data-dir", dir.path().string(),
                                          "--set",      "AD_NETWORKS=simulated",
                                          "--set",      "SIM_AD_LOAD_SECONDS= 0.25 ",
                                          "--set",      "SIM_AD_CLOSE_SECONDS=0",
                                          "--set",      "SIM_ADMOB_SHOW_FAILS=yes",
                                          "--set",      "SIM_ORVEX_SUPPORTED=off",
                                          "--set",      "SIM_ORVEX_INIT_OK=false",
                                          "--set",      "SIM_ORVEX_LOADS= ok , fail,,",
                                          "--set",      "SIM_ORVEX_SHOW=skipped",
                                          "--set",      "SIM_ADMOB_REWARDED_LOADS=empty",
                                          "--set",      "SIM_GAMES_REPORTS_OK=0",
                                          "--set",      "SIM_GAMES_ANSWER_SECONDS=2",
                                          "--set",      "INSTALLED_PACKAGES=com.a.b, com.c.d",
                                          "--set",      "OrvexAdsID=7654321",
                                          "--set",      "IOS_STORE_HOST=127.0.0.1",
                                          "--set",      "webURL=http://127.0.0.1:1/lb/",
                                          "--set",      "URL_Prefix=http://127.0.0.1:2/"}));
    ASSERT_TRUE(game.engine);
    const auto& c = game.configs;
    EXPECT_TRUE(c.simulatedAds);
    // The spaces around 0.25 are dropped. The one setting feeds both the ads and the video config,
    // and 0.25 is exact in binary, so plain equality is enough.
    EXPECT_EQ(c.ads.loadSeconds, 0.25);
    EXPECT_EQ(c.video.loadSeconds, 0.25);
    EXPECT_EQ(c.ads.closeAfterSeconds, 0.0);
    EXPECT_TRUE(c.ads.showFails);
    EXPECT_FALSE(c.video.supported);
    EXPECT_FALSE(c.video.initSucceeds);
    // " ok , fail,," splits into four pieces; the first two are trimmed and the two empty ones are
    // dropped, which leaves ok and fail.
    EXPECT_EQ(c.video.loads, (std::vector<std::string>{"ok", "fail"}));
    EXPECT_EQ(c.video.showOutcome, "skipped");
    EXPECT_EQ(c.ads.rewardedLoads, std::vector<std::string>{"empty"});
    EXPECT_EQ(c.ads.interstitialLoads, std::vector<std::string>{"ok"}) << "not set, so the table's";
    EXPECT_TRUE(c.games.signedIn);
    EXPECT_FALSE(c.games.reportsSucceed);
    EXPECT_EQ(c.games.answerSeconds, 2.0);
    EXPECT_EQ(c.host.installedPackages, (std::vector<std::string>{"com.a.b", "com.c.d"}));
    // The last four values are not in the configs but are read through static helpers, which must
    // see the same overrides.
    EXPECT_EQ(Var::OrvexAdsID(), "7654321");
    EXPECT_EQ(ServiceSettings::iosStoreHost(), "127.0.0.1");
    EXPECT_EQ(WebLeaderboardSettings::webURL(), "http://127.0.0.1:1/lb/");
    EXPECT_EQ(promote::urlPrefix(), "http://127.0.0.1:2/");
}

TEST(BuildSettings, HelpListsEverySettingButNoSecretValue) {
    const char* argv[] = {"tepora", "--help"};
    std::ostringstream out, err;
    app::parseCommandLine(2, argv, out, err);
    for (const SettingRow& s : settings::kTable) {
        EXPECT_NE(out.str().find(s.name), std::string::npos) << s.name;
        if (s.secret) {
            // The whole output is searched, so a secret's default must not turn up in any other
            // row or help text either. An empty default would be found at position 0 and fail
            // here.
            EXPECT_EQ(out.str().find(s.defaultValue), std::string::npos) << s.name;
        }
    }
}

// The window and the page show no simulated ads and no demo promotion; the headless game runs
// with both, and a --set switches either way.
TEST(BuildSettings, OnlyTheHeadlessGameOrASetBringsSimulatedAdsAndTheDemoList) {
    // A null adsSet means that the run leaves AD_NETWORKS alone; the last two fields are the
    // expected results.
    struct Case {
        const char* what;
        bool headless;
        const char* adsSet;
        bool simulated;
        const char* promotion;
    };
    const Case cases[] = {
        {"window or page", false, nullptr, false, "none"},
        {"headless", true, nullptr, true, "demo"},
        {"window or page asking for a demo", false, "simulated", true, "none"},
        {"headless without ads", true, "none", false, "demo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from the defaults. Without this, the demo promotion switched on by the
        // second case would still be there in the third, which expects none.
        AppSettings::clearOverrides();
        if (c.headless) app::useDemoServices();
        // Set after useDemoServices so that the explicit choice wins: in the last case the demo
        // services turn simulated ads on, "none" turns them off again, and the promotion stays
        // "demo".
        if (c.adsSet) {
            ASSERT_TRUE(AppSettings::set("AD_NETWORKS", c.adsSet));
        }
        EXPECT_EQ(readPlatformConfigs({}).simulatedAds, c.simulated);
        EXPECT_EQ(AppSettings::get(settings::BUILT_IN_PROMOTION), c.promotion);
    }
    AppSettings::clearOverrides();
    // A value the setting does not accept is refused by the return value, so callers have to check
    // it.
    EXPECT_FALSE(AppSettings::set("AD_NETWORKS", "real"));
}

}  // namespace
