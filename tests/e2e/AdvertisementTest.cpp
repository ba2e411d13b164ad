// A full-screen ad is a screen of its own: a finger on it never pours into the
// level running underneath, not even the touch that is still down when it closes.
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "e2e/DriverProcess.h"
#include "e2e/Player.h"
#include "support/TempDir.h"

namespace e2e {
namespace {

bool logged(const DriverProcess& game, const std::string& msg) {
    auto all = game.logMessages();
    return std::find(all.begin(), all.end(), msg) != all.end();
}

TEST(Advertisement, AFingerOnTheAdNeverPoursIntoTheLevelBelow) {
    testsupport::TempDir dir;
    DriverProcess game(dir / "data", 11, {"--set", "SIM_AD_CLOSE_SECONDS=2"});
    Player player(game);
    player.reachHome();
    player.play(true);
    // Three lost games make three ad requests; the fourth, after a won level, shows the ad.
    ASSERT_TRUE(player.loseAndRestart(3));
    player.winLevel();
    game.send("step 1.1");
    ASSERT_TRUE(logged(game, "Interstitial ad full screen content opened."));
    ASSERT_TRUE(game.state()["isRunning"]) << "the next level runs under the ad";

    game.send("press");
    game.send("frames 30");
    auto s = game.state();
    EXPECT_FALSE(s["isStarted"]);
    EXPECT_EQ(s["counter"], 0);

    // The ad closes by itself while the finger is still down: that touch stays the ad's.
    game.send("step 2");
    ASSERT_TRUE(logged(game, "Interstitial ad full screen content closed."));
    game.send("frames 30");
    s = game.state();
    EXPECT_FALSE(s["isStarted"]);
    EXPECT_EQ(s["counter"], 0);

    // A new touch pours.
    game.send("release");
    game.send("frames 3");
    game.send("press");
    game.send("frames 9");
    EXPECT_EQ(game.state()["counter"], 3);
}

}  // namespace
}  // namespace e2e
