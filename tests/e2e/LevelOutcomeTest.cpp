// Whole levels poured tick by tick: a won level leads to the next, each way of
// losing shows its reason on the game-over panel, and Restart begins again.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "app/art/ArtNames.h"
#include "e2e/DriverProcess.h"
#include "e2e/Player.h"
#include "support/TempDir.h"

namespace e2e {
namespace {

// A game on a fresh data folder that has passed the first launch's tutorial.
struct Session {
    // The folder comes first because members are built in order and destroyed in reverse: it
    // exists before the game starts and is removed only after the game object is gone. The player
    // keeps a reference to the game, so it comes last.
    testsupport::TempDir dir;
    DriverProcess game{dir / "data", 11};
    Player player{game};

    // The order is fixed: Play can be clicked only on the home screen, and play() also sets the
    // 100 frames per second on which every later pour counts its ticks. A test can therefore go
    // straight to waitForLevel and pour.
    Session() {
        player.reachHome();
        player.play(true);
    }
};

// Checks the two halves of a win one after the other: first the frozen level with its praise,
// then, once the pause has run out, the fresh level that follows it.
TEST(LevelOutcome, AWonLevelScoresShowsPraiseAndChainsToTheNext) {
    Session s;
    s.player.waitForLevel();
    auto before = s.game.state();
    auto after = s.player.winLevel();

    EXPECT_FALSE(after["isRunning"]) << "stopped while the win is shown";
    EXPECT_GE(after["score"].get<int>(), 2);
    const std::string word = after["endMessage"];
    EXPECT_TRUE(word == "Great" || word == "Awesome") << word;
    EXPECT_EQ(s.game.object("messageWindow")["text"], word);
    EXPECT_TRUE(s.game.object("messageBox")["active"]);
    EXPECT_EQ(s.game.object("levelText")["text"], std::to_string(after["score"].get<int>()));
    // Multiplying by 100 before the integer division keeps the share from collapsing to 0, and the
    // fraction is cut off, not rounded: 17 hot and 16 cold give 1700 / 33 = 51, so the label must
    // read "51%".
    const int made = after["hotValue"].get<int>() * 100 / (after["hotValue"].get<int>() + after["coldValue"].get<int>());
    EXPECT_EQ(s.game.object("madResult")["text"], std::to_string(made) + "%");
    EXPECT_FALSE(s.game.object("gameOverRestart")["active"]);

    // The next level begins 1 s after a win, so 1.1 s is just enough to be inside it with nothing
    // poured yet.
    s.game.send("step 1.1");
    auto next = s.game.state();
    EXPECT_EQ(next["levelNo"], before["levelNo"].get<int>() + 1);
    EXPECT_TRUE(next["isRunning"]);
    EXPECT_EQ(next["hotValue"], 0);
    // Each level starts with the hot phase, so the new level must have switched back from the cold
    // pitcher that ended the last one.
    EXPECT_TRUE(s.game.object("hotPitcherHolder")["active"]);
    EXPECT_FALSE(s.game.object("coldPitcherHolder")["active"]);

    // A second win adds to the score.
    auto second = s.player.winLevel();
    EXPECT_GT(second["score"].get<int>(), after["score"].get<int>());
}

// One way of losing, with what the panel must show for it. The pour is a function and not a fixed
// amount because area and target share are known only once the level is running. Fill faults are
// told in words, temperature faults by a picture.
struct LossCase {
    const char* reason;
    std::function<Pour(float, float)> pour;
    bool messageShown;
    const char* picture;  // on gameOverTextBg, nullptr for none
    bool pictureDrawn;
};

// GoogleTest finds this by argument-dependent lookup and uses it to name the case in failure
// output; without it the struct would be printed as raw bytes.
void PrintTo(const LossCase& c, std::ostream* os) { *os << c.reason; }

class LevelLoss : public ::testing::TestWithParam<LossCase> {};

TEST_P(LevelLoss, TheGameOverPanelShowsTheReason) {
    const LossCase& c = GetParam();
    Session s;
    s.player.waitForLevel();
    // The state is read before the pour because the tick counts are worked out from this level's
    // own area and target share.
    auto level = s.game.state();
    s.player.pour(c.pour(level["area"].get<float>(), level["containerComposition"].get<float>()));

    auto over = s.game.state();
    EXPECT_EQ(over["endMessage"], c.reason);
    EXPECT_FALSE(over["isRunning"]);
    EXPECT_EQ(over["highestLevelReached"], 1) << "the lost level counts as reached";
    auto message = s.game.object("gameOverMessage");
    EXPECT_EQ(message["self"], c.messageShown);
    if (c.messageShown) {
        EXPECT_EQ(message["text"], c.reason);
    }
    auto bg = s.game.object("gameOverTextBg")["image"];
    // The null pointer is tested first because it can't be compared as a string; a case without a
    // picture expects a JSON null sprite instead.
    if (c.picture) {
        EXPECT_EQ(bg["sprite"], c.picture);
    } else {
        EXPECT_TRUE(bg["sprite"].is_null());
    }
    EXPECT_EQ(bg["drawn"], c.pictureDrawn);
    EXPECT_TRUE(s.game.object("gameOverRestart")["active"]);

    // The panel's content is set as soon as the level is judged, but its entrance takes time, so
    // the final scale and the title are checked half a second later.
    s.game.send("step 0.5");
    EXPECT_EQ(s.game.object("gameOverTextBg")["scale"][0], 1);
    EXPECT_EQ(s.game.object("gameOverTitle")["active"], true);
}

INSTANTIATE_TEST_SUITE_P(
    EachReason, LevelLoss,
    ::testing::Values(LossCase{"UnderFill", underFillPour, true, nullptr, false},
                      LossCase{"OverFill", overFillPour, true, nullptr, false},
                      LossCase{"Too Cold", tooColdPour, false, art::kTooCold.name, true},
                      LossCase{"Too Hot", tooHotPour, false, art::kTooHot.name, true}),
    [](const ::testing::TestParamInfo<LossCase>& param) {
        // Test names may hold only letters, digits and underscores, so the space goes: "Too Cold"
        // becomes TooCold. The names must also stay different from each other after that.
        std::string n = param.param.reason;
        std::erase(n, ' ');
        return n;
    });

TEST(LevelOutcome, OverFillRunsOverWithTheHighSpill) {
    Session s;
    s.player.waitForLevel();
    auto level = s.game.state();
    s.player.pour(overFillPour(level["area"].get<float>(), level["containerComposition"].get<float>()));
    // The spill fills gradually, so the test gives it 1.2 s before asking for more than 0.9 of the
    // picture.
    s.game.send("step 1.2");
    EXPECT_TRUE(s.game.object("rectangleGlassOverflow")["active"]);
    EXPECT_TRUE(s.game.object("rectangleGlassHighSpill")["active"]);
    EXPECT_GT(s.game.object("rectangleGlassHighSpill")["image"]["fill"].get<double>(), 0.9);
    EXPECT_FALSE(s.game.object("rectangleGlassLowSpill")["active"]);
}

TEST(LevelOutcome, ANewBestScoreAddsTheNoticeInPlaceOfThePicture) {
    Session s;
    // A win is needed first: it lifts the score above the 0 of a fresh data folder, so that losing
    // the second level ends a record game. The same too-cold pour in LevelLoss, with no win before
    // it, shows the picture and no text.
    s.player.winLevel();
    s.game.send("step 1.1");
    s.player.waitForLevel();
    auto level = s.game.state();
    s.player.pour(tooColdPour(level["area"].get<float>(), level["containerComposition"].get<float>()));

    auto over = s.game.state();
    EXPECT_EQ(over["highestScoreReached"], over["score"]);
    auto message = s.game.object("gameOverMessage");
    EXPECT_TRUE(message["self"]);
    EXPECT_EQ(message["text"], "Too Cold\n <color=#ff0000ff>HIGH SCORE BROKEN!!</color>");
    EXPECT_TRUE(s.game.object("gameOverTextBg")["image"]["sprite"].is_null());
    EXPECT_EQ(s.game.object("highScore")["text"], std::to_string(over["score"].get<int>()));
    // The record is already in the store when the panel appears, without waiting for the game to
    // quit.
    EXPECT_EQ(s.game.store()["HighestScoreReached"], over["score"]);
}

TEST(LevelOutcome, TheCounterAndTheGameOverCardShowTheLevelReachedAndTheBestScore) {
    Session s;
    s.player.waitForLevel();
    EXPECT_EQ(s.game.object("counterLevel")["text"], "1");
    EXPECT_EQ(s.game.object("counterBest")["text"], "0");
    auto won = s.player.winLevel();
    s.game.send("step 1.1");
    s.player.waitForLevel();
    EXPECT_EQ(s.game.object("counterLevel")["text"], "2");
    EXPECT_EQ(s.game.object("counterBest")["text"], std::to_string(won["score"].get<int>()))
        << "a running game that beats the record shows as the best";
    auto level = s.game.state();
    s.player.pour(underFillPour(level["area"].get<float>(), level["containerComposition"].get<float>()));
    s.game.send("frames 1");

    // The lost level adds no points, so the best score on the card is still the one from the won
    // level, while the level shown is the lost one, 2.
    const std::string best = std::to_string(won["score"].get<int>());
    EXPECT_EQ(s.game.object("gameOverBest")["text"], best);
    EXPECT_EQ(s.game.object("gameOverLevel")["text"], "2");
    EXPECT_EQ(s.game.object("counterBest")["text"], best);
}

TEST(LevelOutcome, RestartBeginsANewGameOnTheGameScreen) {
    Session s;
    s.player.waitForLevel();
    auto level = s.game.state();
    s.player.pour(underFillPour(level["area"].get<float>(), level["containerComposition"].get<float>()));
    s.game.send("step 0.5");
    // An assertion that stops the test, since every check below would describe the old game if the
    // click were refused.
    ASSERT_EQ(s.game.send("click gameOverRestart")["ok"], true);

    auto fresh = s.game.state();
    EXPECT_EQ(fresh["levelNo"], 1);
    EXPECT_EQ(fresh["score"], 0);
    EXPECT_FALSE(fresh["isRunning"]) << "input comes 1 s after the start";
    EXPECT_FALSE(s.game.object("gameOverRestart")["active"]);
    EXPECT_FALSE(s.game.object("gameOverMessage")["active"]);
    EXPECT_EQ(s.game.object("levelText")["text"], "0");
    s.player.waitForLevel();
    EXPECT_TRUE(s.game.state()["isRunning"]);
}

TEST(LevelOutcome, TheBackKeyLeavesALevelAndThenQuitsFromHome) {
    Session s;
    s.player.waitForLevel();
    s.game.send("press");
    // At 100 frames per second this is 0.3 s, or ten ticks of pouring, so the pour is under way
    // before the back key is pressed.
    s.game.send("frames 30");
    EXPECT_TRUE(s.game.state()["isStarted"]);
    s.game.send("release");
    s.game.send("key Escape");

    EXPECT_FALSE(s.game.state()["isRunning"]);
    EXPECT_TRUE(s.game.object("homeMenu")["active"]);
    EXPECT_FALSE(s.game.object("buttonBack")["active"]);
    EXPECT_EQ(s.game.object("effectSystem")["volume"], 0);
    s.game.send("step 0.5");
    EXPECT_EQ(s.game.object("deetsLeft")["pos"][0], -1008);

    // The same key means something else on the home screen: it ends the process. The quit event
    // and exit code 0 together show an orderly end.
    s.game.send("key Escape");
    ASSERT_FALSE(s.game.transcript().empty());
    EXPECT_EQ(s.game.waitFor("event")["event"], "quit");
    EXPECT_EQ(s.game.finish(), 0);
}

// Leaving in the pause after a won level or in the first second of a game:
// nothing of the left game goes on behind the home screen.
TEST(LevelOutcome, TheBackKeyCancelsTheNextLevelAndTheFirstSecondWait) {
    Session s;
    s.player.winLevel();
    // Read during the pause after the win, so this is still the won level's number.
    const int level = s.game.state()["levelNo"];
    s.game.send("key Escape");
    ASSERT_TRUE(s.game.object("homeMenu")["active"]);
    // Longer than the 1 s pause, so a next level still waiting to start would have done so by now
    // and changed the number.
    s.game.send("step 1.5");
    auto home = s.game.state();
    EXPECT_EQ(home["levelNo"], level) << "no next level behind the home screen";
    EXPECT_FALSE(home["isRunning"]);
    s.game.send("press");
    s.game.send("frames 30");
    EXPECT_FALSE(s.game.state()["isStarted"]) << "a touch on the home screen pours nothing";
    s.game.send("release");

    // The button is clicked directly because the tutorial is over after the first Play and the
    // frame rate is already set.
    ASSERT_EQ(s.game.send("click buttonPlay")["ok"], true);
    // Ten frames are 0.1 s, well inside the first second, so the back key arrives while the game
    // is still waiting to take input.
    s.game.send("frames 10");
    s.game.send("key Escape");
    s.game.send("step 1.5");
    EXPECT_FALSE(s.game.state()["isRunning"]) << "the first-second wait was cancelled";

    // A new game still starts as usual.
    ASSERT_EQ(s.game.send("click buttonPlay")["ok"], true);
    s.player.waitForLevel();
    EXPECT_EQ(s.game.state()["levelNo"], 1);
}

}  // namespace
}  // namespace e2e
