// A player's first launch: Play opens the tutorial, three taps later the game runs.
#include <gtest/gtest.h>

#include "e2e/DriverProcess.h"
#include "e2e/Player.h"
#include "support/TempDir.h"

namespace e2e {
namespace {

// Follows the screens in order, and each step relies on the one before: the panel opens on page 1,
// two taps turn the pages, and the third closes it and starts level 1.
TEST(FirstLaunch, PlayShowsTheThreePageTutorialThenStartsTheGame) {
    testsupport::TempDir dir;
    DriverProcess game(dir / "data", 3);
    Player player(game);
    player.reachHome();
    EXPECT_TRUE(game.object("homeMenu")["active"]);
    EXPECT_FALSE(game.object("tutorialPanel")["active"]);

    game.send("click buttonPlay");
    EXPECT_TRUE(game.object("tutorialPanel")["active"]);
    EXPECT_EQ(game.object("baseText")["text"], "1/3");
    EXPECT_TRUE(game.object("tutorialPage1")["active"]);
    EXPECT_EQ(game.state()["levelNo"], 0) << "no game before the tutorial ends";
    // buttonHelp belongs to the home screen beneath; the driver must refuse a click that a player
    // could not make.
    EXPECT_EQ(game.send("click buttonHelp")["ok"], false) << "the tutorial covers the home screen";

    game.send("tap");
    EXPECT_EQ(game.object("baseText")["text"], "2/3");
    EXPECT_FALSE(game.object("tutorialPage1")["active"]);
    EXPECT_TRUE(game.object("tutorialPage2")["active"]);
    game.send("tap");
    EXPECT_EQ(game.object("baseText")["text"], "3/3");
    game.send("tap");

    EXPECT_FALSE(game.object("tutorialPanel")["active"]);
    auto s = game.state();
    EXPECT_EQ(s["levelNo"], 1);
    EXPECT_EQ(s["shape"], "RECTANGLE");
    EXPECT_FALSE(game.object("homeMenu")["active"]) << "the home screen is gone";
    EXPECT_TRUE(game.object("buttonBack")["active"]);
    // Half a second at 60 frames a second passes before the play area and the glass are checked.
    game.send("frames 30");
    EXPECT_TRUE(game.object("playArea")["active"]);
    EXPECT_TRUE(game.object("rectangleGlass")["active"]);
    // The two sides stand mirrored about x = 0.
    EXPECT_EQ(game.object("deetsLeft")["pos"][0], -408);
    EXPECT_EQ(game.object("deetsRight")["pos"][0], 408);

    // The target shows as a whole percentage.
    const int percent = static_cast<int>(std::lround(s["containerComposition"].get<double>() * 100));
    // A composition of 0.376 shows as "38%": the value is rounded, not cut off.
    EXPECT_EQ(game.object("compositionValText")["text"], std::to_string(percent) + "%");
    EXPECT_EQ(game.finish(), 0);
}

// Clicks Play as early as the game can take it, without the wait of reachHome(), so the level must
// be dealt even if the scene has only just been set up.
TEST(FirstLaunch, PlayClickedTheMomentTheGameSceneExistsStillDealsAGlass) {
    testsupport::TempDir dir;
    DriverProcess game(dir / "data", 3);
    // One frame at a time until the level controller answers, then Play at once.
    for (int frame = 0; frame < 60 && !game.send("state").value("ok", false); ++frame) game.send("frames 1");
    // Also fails when the level controller has not answered within 60 frames, as the checks below
    // would then mean nothing.
    ASSERT_EQ(game.send("click buttonPlay")["ok"], true);
    for (int page = 0; page < 3; ++page) game.send("tap");

    auto s = game.state();
    EXPECT_EQ(s["levelNo"], 1);
    EXPECT_EQ(s["shape"], "RECTANGLE");
    // A level number alone could be set without a glass; the area shows that one was really dealt.
    EXPECT_GT(s["area"].get<double>(), 0);
    EXPECT_TRUE(game.object("rectangleGlass")["active"]);
}

// The first run just reaches the home screen and quits. The second must skip the tutorial, so Play
// leads straight to level 1 without a tap.
TEST(FirstLaunch, TheFirstLaunchIsRememberedEvenWithoutPlaying) {
    testsupport::TempDir dir;
    {
        DriverProcess game(dir / "data", 3);
        Player(game).reachHome();
        EXPECT_EQ(game.store()["soundState"], 1);
        // The first game has to be gone before the second opens the same folder.
        EXPECT_EQ(game.finish(), 0);
    }
    DriverProcess game(dir / "data", 3);
    Player(game).reachHome();
    game.send("click buttonPlay");
    EXPECT_FALSE(game.object("tutorialPanel")["active"]);
    EXPECT_EQ(game.state()["levelNo"], 1);
}

}  // namespace
}  // namespace e2e
