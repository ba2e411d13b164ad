// The game's build-time settings are one table: every setting any part of the
// game defines is in it, and --help shows it without giving secrets away.
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "app/CommandLine.h"
#include "app/PlatformServiceSettings.h"
#include "app/settings/BuildSettings.h"
#include "foundation/AppSettings.h"

namespace {

TEST(BuildSettings, EverySettingOfTheGameIsInTheTable) {
    for (const auto& name : AppSettings::names()) EXPECT_TRUE(AppSettings::info(name)) << name << " is not in the table";
    for (const auto& s : app::buildSettings()) {
        EXPECT_EQ(AppSettings::get(s.name), s.defaultValue) << s.name;
        EXPECT_NE(std::string(s.help), "") << s.name;
    }
    // A second definition elsewhere changes nothing.
    const AppSetting again{"ANDROID_STORE_WEB_HOST", "other.example.com"};
    EXPECT_EQ(again.value(), "store.example.com");
    EXPECT_EQ(AppSettings::info("privateCode")->secret, true);
}

TEST(BuildSettings, HelpListsEverySettingButNoSecretValue) {
    const char* argv[] = {"tepora", "--help"};
    std::ostringstream out, err;
    app::parseCommandLine(2, argv, out, err);
    for (const auto& s : app::buildSettings()) {
        EXPECT_NE(out.str().find(s.name), std::string::npos) << s.name;
        if (s.secret) {
            EXPECT_EQ(out.str().find(s.defaultValue), std::string::npos) << s.name;
        }
    }
}

// The window and the page show no simulated ads and no demo promotion; the headless game runs
// with both, and a --set switches either way.
TEST(BuildSettings, OnlyTheHeadlessGameOrASetBringsSimulatedAdsAndTheDemoList) {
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
        AppSettings::clearOverrides();
        if (c.headless) app::useDemoServices();
        if (c.adsSet) {
            ASSERT_TRUE(AppSettings::set("AD_NETWORKS", c.adsSet));
        }
        EXPECT_EQ(readPlatformConfigs({}).simulatedAds, c.simulated);
        EXPECT_EQ(AppSettings::get("BUILT_IN_PROMOTION"), c.promotion);
    }
    AppSettings::clearOverrides();
    EXPECT_FALSE(AppSettings::set("AD_NETWORKS", "real"));
}

}  // namespace
