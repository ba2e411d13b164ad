// Secret settings (ad unit ids, the leaderboard write code) never reach the
// log: a whole game's output and diagnostics are scanned for every one.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "e2e/DriverProcess.h"
#include "e2e/Player.h"
#include "foundation/SettingsTable.h"
#include "support/TempDir.h"

namespace e2e {
namespace {

// A session that loads and shows ads: three lost games, then a won level.
void playWithAds(DriverProcess& game) {
    Player player(game);
    player.reachHome();
    player.play(true);
    player.loseAndRestart(3);
    player.winLevel();
    game.send("step 6");
    game.send("key Escape");
    game.send("step 0.5");
    game.finish();
}

void expectNowhere(const DriverProcess& game, const std::string& secret, const std::string& name) {
    for (const auto& line : game.rawLines()) ASSERT_EQ(line.find(secret), std::string::npos) << name << ": " << line;
    EXPECT_EQ(game.errors().find(secret), std::string::npos) << name;
}

TEST(Secrets, NoSecretSettingValueAppearsInAWholeGamesOutput) {
    std::vector<std::string> overrides;
    for (const SettingRow& s : settings::kTable)
        if (s.secret) overrides.insert(overrides.end(), {"--set", std::string(s.name) + "=s3cr3t-" + s.name});
    ASSERT_FALSE(overrides.empty());

    testsupport::TempDir a, b;
    DriverProcess withDefaults(a / "data", 9);
    playWithAds(withDefaults);
    DriverProcess withOverrides(b / "data", 9, overrides);
    playWithAds(withOverrides);
    for (const auto* game : {&withDefaults, &withOverrides}) {
        bool adLoaded = false;
        for (const auto& msg : game->logMessages())
            adLoaded = adLoaded || msg.find("Interstitial ad loaded with response") != std::string::npos;
        EXPECT_TRUE(adLoaded) << "the session reaches the lines that once carried the ad unit";
    }
    for (const SettingRow& s : settings::kTable) {
        if (!s.secret) continue;
        expectNowhere(withDefaults, s.defaultValue, s.name);
        expectNowhere(withOverrides, s.defaultValue, s.name);
        expectNowhere(withOverrides, "s3cr3t-" + std::string(s.name), s.name);
    }
}

}  // namespace
}  // namespace e2e
