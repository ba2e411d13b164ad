// The headless game's own leaderboard: on by default, off once webURL points elsewhere.
#include <gtest/gtest.h>

#include <algorithm>

#include "e2e/DriverProcess.h"
#include "support/TempDir.h"

namespace e2e {
namespace {

// Compares whole log lines, not fragments, so the text must match to the letter.
bool logged(const DriverProcess& game, const std::string& text) {
    auto msgs = game.logMessages();
    return std::find(msgs.begin(), msgs.end(), text) != msgs.end();
}

// Shared by both tests on purpose: the first proves that the game really logs this exact line,
// which gives its absence in the second a meaning.
const std::string kLocalBoardLine = "Leaderboard: no webURL set, using this machine's own leaderboard";

TEST(LocalLeaderboard, TheGameWithoutAWebUrlKeepsItsBoardInItsDataFolder) {
    testsupport::TempDir dir;
    DriverProcess game(dir / "data", 3);
    game.send("frames 1");
    EXPECT_EQ(game.finish(), 0);
    EXPECT_TRUE(logged(game, kLocalBoardLine));
    EXPECT_TRUE(std::filesystem::exists(dir / "data" / "leaderboard.db"));
}

TEST(LocalLeaderboard, AGivenWebUrlLeavesItOut) {
    testsupport::TempDir dir;
    // The address only has to be set; the test needs no server to answer there.
    DriverProcess game(dir / "data", 3, {"--set", "webURL=http://127.0.0.1:9/lb/"});
    game.send("frames 1");
    // The game has ended before its log and folder are examined.
    EXPECT_EQ(game.finish(), 0);
    EXPECT_FALSE(logged(game, kLocalBoardLine));
    EXPECT_FALSE(std::filesystem::exists(dir / "data" / "leaderboard.db"));
}

}  // namespace
}  // namespace e2e
