// The driver's protocol as tests and bots rely on it: one reply per command,
// bad commands refused without effect, the same seed and commands giving the
// same output, the quit event.
#include <csignal>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "e2e/DriverProcess.h"
#include "e2e/Player.h"
#include "support/TempDir.h"

namespace e2e {
namespace {

// Takes tree and state before the bad commands and compares them whole afterwards, so a side
// effect that shows in either one fails the test.
TEST(DriverProtocol, BadCommandsAreRefusedAndChangeNothing) {
    testsupport::TempDir dir;
    DriverProcess game(dir / "data", 5);
    Player(game).reachHome();
    const auto treeBefore = game.tree();
    const auto stateBefore = game.state();

    // Covers an empty line, an unknown word, missing, negative, fractional and non-numeric values,
    // frame rates of 0 and 1001, objects that cannot be clicked or typed into here, and extra
    // words after commands that take none.
    const std::vector<std::string> bad{
        "",               "jump",           "frames",          "frames -1",       "frames 1.5",
        "frames 2x",      "fps 0",          "fps 1001",        "step -1",         "step abc",
        "key Tab",        "key",            "click",           "click nothing",   "click Fill",
        "click gameOverRestart", "input buttonPlay hello", "input", "tap now",   "state please",
        "screenshot",
    };
    for (const auto& cmd : bad) {
        // Even the empty command, sent as a bare line feed, must be answered; otherwise send()
        // would run into its time-out.
        auto reply = game.send(cmd);
        EXPECT_EQ(reply["ok"], false) << cmd;
        EXPECT_TRUE(reply["error"].is_string() && !reply["error"].get<std::string>().empty()) << cmd;
    }
    EXPECT_EQ(game.tree(), treeBefore);
    EXPECT_EQ(game.state(), stateBefore);
    EXPECT_EQ(game.send("frames 1")["ok"], true) << "the game goes on";
}

TEST(DriverProtocol, OutputIsOnlyJsonLinesWithOneReplyPerCommand) {
    testsupport::TempDir dir;
    DriverProcess game(dir / "data", 5);
    const std::vector<std::string> commands{"frames 30", "state", "tree", "store", "click buttonPlay", "tap",
                                            "fps 30", "step 0.5", "offline", "online", "press", "release"};
    for (const auto& c : commands) EXPECT_EQ(game.send(c)["ok"], true) << c;
    // Comes before the walk through the transcript, so that lines written while quitting are
    // checked as well.
    EXPECT_EQ(game.finish(), 0);
    int replies = 0;
    for (const auto& line : game.transcript()) {
        ASSERT_TRUE(line.is_object());
        // Four kinds of line are allowed: a reply, a log entry, a host call and an event.
        EXPECT_TRUE(line.contains("ok") || line.contains("log") || line.contains("host") || line.contains("event"))
            << line.dump();
        if (line.contains("log")) {
            EXPECT_TRUE(line["frame"].is_number_integer());
            EXPECT_TRUE(line["time"].is_number());
        }
        // Adds 1 for a line with "ok" and 0 for others. The twelve commands must give exactly
        // twelve, so a second reply to one command, or an "ok" in another kind of line, fails the
        // test.
        replies += line.contains("ok");
    }
    EXPECT_EQ(replies, static_cast<int>(commands.size()));
}

// 60 frames take 1.0 second, so the game starts at 60 frames a second. At 30, two seconds are 60
// more frames: frame 60 + 60 = 120, time 1.0 + 2.0 = 3.0.
TEST(DriverProtocol, StepRunsWholeFramesOfTheFrameRate) {
    testsupport::TempDir dir;
    DriverProcess game(dir / "data", 5);
    EXPECT_EQ(game.send("frames 60")["time"], 1.0);
    game.send("fps 30");
    auto r = game.send("step 2");
    EXPECT_EQ(r["frame"], 120);
    // Compared exactly, so the clock may not gather rounding errors over the frames.
    EXPECT_EQ(r["time"], 3.0);
}

// One scripted session: launch, tutorial, a won level, a lost one. Its data
// folder's path (another input) reads as DATA in the lines.
std::vector<std::string> scriptedSession(const std::filesystem::path& data, std::uint64_t seed) {
    // The seed and the commands below are the whole input of the session apart from the folder. A
    // new command here changes both sides of the comparison alike.
    DriverProcess game(data, seed);
    Player player(game);
    player.reachHome();
    player.play(true);
    player.winLevel();
    game.send("step 1.1");
    player.waitForLevel();
    player.pour({3, 3});
    game.send("tree");
    // Adds the lines of the shutdown to rawLines(), so they are compared too.
    game.finish();
    // A copy, because the lines are edited below and the game object ends with this function.
    std::vector<std::string> lines = game.rawLines();
    const std::string folder = data.string();
    for (auto& line : lines)
        for (auto at = line.find(folder); at != std::string::npos; at = line.find(folder, at))
            line.replace(at, folder.size(), "DATA");
    return lines;
}

// Each session has a data folder of its own, so none starts from a store that another has written.
TEST(DriverProtocol, TheSameSeedAndCommandsGiveTheSameOutputLineForLine) {
    testsupport::TempDir a, b, c;
    auto first = scriptedSession(a / "data", 77);
    auto second = scriptedSession(b / "data", 77);
    // Two sessions that broke off at the start would also be equal; the minimum length rules that
    // out.
    ASSERT_GT(first.size(), 50u);
    EXPECT_EQ(first, second);
    // Shows that the seed has an effect; without this, a game that ignored it would pass.
    EXPECT_NE(scriptedSession(c / "data", 78), first) << "another seed deals other levels";
}

TEST(DriverProtocol, ScreenshotWritesAPngOfTheCanvas) {
    testsupport::TempDir dir;
    DriverProcess game(dir / "data", 5);
    Player(game).reachHome();
    auto r = game.send("screenshot " + (dir / "home.png").string());
    ASSERT_EQ(r["ok"], true) << r.dump();
    EXPECT_EQ(r["width"], 800);
    EXPECT_EQ(r["height"], 1280);
    // The size rules out an empty or barely started file; the picture's content is not checked.
    EXPECT_GT(std::filesystem::file_size(dir / "home.png"), 1000u);
    // No temporary file may remain beside the finished picture.
    EXPECT_FALSE(std::filesystem::exists(dir / "home.png.tmp"));
    EXPECT_EQ(game.send("screenshot " + (dir / "no/such/folder/x.png").string())["ok"], false);
    // A write that cannot finish leaves nothing behind, and an earlier picture as it was.
    std::filesystem::create_directories(dir / "taken.png");
    // A folder already has the target's name, so the picture cannot be put in its place.
    EXPECT_EQ(game.send("screenshot " + (dir / "taken.png").string())["ok"], false);
    EXPECT_TRUE(std::filesystem::is_directory(dir / "taken.png"));
    EXPECT_FALSE(std::filesystem::exists(dir / "taken.png.tmp"));
}

// Each signal gets a new data folder, so that the store of the first round cannot satisfy the
// check of the second.
TEST(DriverProtocol, SigtermAndSigintQuitLikeTheWindow) {
    for (int sig : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(sig);
        testsupport::TempDir dir;
        {
            DriverProcess game(dir / "data", 5);
            Player(game).reachHome();
            // Changes soundState from 1 to 0 shortly before the signal, so the second run can tell
            // whether the change was saved.
            game.send("click buttonSound");
            game.signal(sig);
            // The event answers no command, so it is awaited by its own key instead of through
            // send().
            EXPECT_EQ(game.waitFor("event")["event"], "quit");
            // 0 means that the game ended by itself; killed by SIGTERM it would give 128 + 15 =
            // 143.
            EXPECT_EQ(game.finish(), 0);
        }
        // Starts after the block above has ended the first game, so the two do not share the
        // folder at the same time.
        DriverProcess again(dir / "data", 5);
        EXPECT_EQ(again.store()["soundState"], 0) << "the store was written";
    }
}

TEST(DriverProtocol, AnUnknownSettingStopsTheGameWithExitCode2) {
    testsupport::TempDir dir;
    DriverProcess game(dir / "data", 5, {"--set", "NO_SUCH_SETTING=1"});
    // Nothing is sent first: the game stops on its arguments, and finish() collects the output and
    // the code.
    EXPECT_EQ(game.finish(), 2);
    EXPECT_TRUE(game.transcript().empty()) << "nothing on standard output";
    EXPECT_NE(game.errors().find("NO_SUCH_SETTING"), std::string::npos);
}

TEST(DriverProtocol, CommandLineValuesOfTheWrongKindStopTheGameWithExitCode2) {
    testsupport::TempDir dir;
    std::filesystem::create_directories(dir / "data");
    std::ofstream(dir / "a-file") << "x";
    struct Case {
        std::vector<std::string> args;
        const char* mentioned;  // in the message on standard error
    };
    // These follow the valid --seed and --data-dir that DriverProcess passes itself, so the
    // repeated option must be the one that counts. 18446744073709551616 is 2^64, one more than an
    // unsigned 64-bit number can hold.
    const std::vector<Case> cases{
        {{"--seed", "-1"}, "--seed"},
        {{"--seed", "18446744073709551616"}, "--seed"},
        {{"--set", "SIM_AD_LOAD_SECONDS=abc"}, "SIM_AD_LOAD_SECONDS"},
        {{"--set", "SIM_GAMES_SIGNED_IN=maybe"}, "SIM_GAMES_SIGNED_IN"},
        {{"--set", "SIM_ORVEX_LOADS=ok,bad"}, "SIM_ORVEX_LOADS"},
        {{"--data-dir", (dir / "a-file").string()}, "--data-dir"},
        {{"--data-dir", ""}, "--data-dir"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.args[1]);
        DriverProcess game(dir / "data", 5, c.args);
        EXPECT_EQ(game.finish(), 2);
        EXPECT_TRUE(game.transcript().empty()) << "nothing on standard output";
        // The message must name the option or setting at fault, so that exit code 2 for some other
        // reason does not pass.
        EXPECT_NE(game.errors().find(c.mentioned), std::string::npos) << game.errors();
    }
    // The largest seed is a seed like any other.
    DriverProcess game(dir / "data", 18446744073709551615u);
    EXPECT_EQ(game.send("frames 1")["ok"], true);
    EXPECT_EQ(game.finish(), 0);
}

}  // namespace
}  // namespace e2e
