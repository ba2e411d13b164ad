// What a player keeps between runs of the game on the same data folder.
#include <gtest/gtest.h>

#include "e2e/DriverProcess.h"
#include "e2e/Player.h"
#include "support/TempDir.h"

namespace e2e {
namespace {

// Two processes share one folder. The inner block ends the first before the second starts, so
// whatever the second knows must have come from the store.
TEST(Persistence, RecordsAndTheSoundSwitchSurviveARestartOfTheGame) {
    testsupport::TempDir dir;
    int best = 0;
    {
        DriverProcess game(dir / "data", 21);
        Player player(game);
        player.reachHome();
        player.play(true);
        best = player.winLevel()["score"];
        game.send("step 1.1");
        player.waitForLevel();
        auto level = game.state();
        // Losing level 2 makes the level record 2, while the score stays that of the single win.
        player.pour(underFillPour(level["area"].get<float>(), level["containerComposition"].get<float>()));
        EXPECT_EQ(game.state()["highestLevelReached"], 2);
        // The sound button is reached from the home screen, so the level is left first.
        game.send("key Escape");
        game.send("step 0.5");
        ASSERT_TRUE(game.object("buttonSound")["active"]);
        game.send("click buttonSound");
        EXPECT_EQ(game.store()["soundState"], 0);
        EXPECT_FALSE(game.object("soundSystem")["self"]);
        EXPECT_EQ(game.send("quit")["ok"], true);
        EXPECT_EQ(game.finish(), 0);
    }

    DriverProcess game(dir / "data", 22);
    Player player(game);
    // Also closes the promotion pop-up that later launches may open over the Play button.
    player.reachHome();
    auto s = game.state();
    EXPECT_EQ(s["highestScoreReached"], best);
    EXPECT_EQ(s["highestLevelReached"], 2);
    // Checks the label as well as the state, since the record must be shown before any game is
    // played.
    EXPECT_EQ(game.object("highScore")["text"], std::to_string(best));
    auto store = game.store();
    EXPECT_EQ(store["soundState"], 0);
    EXPECT_EQ(store["HighestScoreReached"], best);
    EXPECT_FALSE(game.object("soundSystem")["self"]) << "sound stays off";
    EXPECT_EQ(game.object("soundOff")["image"]["sprite"], "iconSoundOff");

    // No tutorial on a later launch: Play starts the game at once.
    game.send("click buttonPlay");
    EXPECT_FALSE(game.object("tutorialPanel")["active"]);
    EXPECT_EQ(game.state()["levelNo"], 1);
}

}  // namespace
}  // namespace e2e
