/*
 * Drives leaderboard posting through whole game starts, with game services whose sign-in state and
 * report results each test chooses. A post made while signed out is dropped and leaves the
 * "PostLater" flag in the store; the next start on the same directory reads the flag, sends the
 * stored highest score and clears it. Scores accepted by the services can also be kept in a file,
 * which a later start reads back. Each Start therefore has to end before the next one opens its
 * directory.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "scores/GPGSIds.h"
#include "scores/LeaderBoard.h"
#include "services/GameWorld.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using engine::LogLevel;

namespace {

platform::common::PlatformConfigs signedIn(bool in, bool reportsSucceed = true) {
    auto c = testsupport::ServicesWorld::quickConfigs();
    c.games.signedIn = in;
    c.games.reportsSucceed = reportsSucceed;
    return c;
}

// One start of the game on dataDir: the game scene wakes (and takes up "PostLater").
struct Start : testsupport::GameWorld {
    // The constructor returns after three frames, so a retried post has been sent and answered
    // before the test looks.
    Start(const platform::common::PlatformConfigs& c, const std::filesystem::path& dir) : GameWorld(c, dir) {
        engine.loadScene(1);
        frames(3);
    }
    std::vector<std::int64_t> reported() const {
        // Scores are kept per leaderboard id, and a board that got none has no entry; that case
        // gives an empty list.
        auto& all = backends->games().scores();
        auto it = all.find(GPGSIds::leaderboard_high_score());
        return it == all.end() ? std::vector<std::int64_t>{} : it->second;
    }
};

TEST(LeaderBoardTest, DroppedPostsAreRetriedOnceAtTheNextStart) {
    testsupport::TempDir dir;
    {
        Start first(signedIn(false), dir.path());
        testsupport::LogCapture log;
        LeaderBoard().Post(30);
        LeaderBoard().Post(45);
        // The test writes the highest score itself. The retry sends this one value, so two dropped
        // posts, 30 and 45, become a single report of 45.
        first.engine.store().setInt("HighestScoreReached", 45);
        EXPECT_EQ(log.count(LogLevel::Info, "cannont post right now"), 2);
        EXPECT_EQ(first.backends->games().reports(), 0);
        EXPECT_EQ(first.engine.store().getInt("PostLater"), 1);
    }
    {
        // The retry runs inside Start's constructor, so the log capture has to exist first.
        testsupport::LogCapture log;
        Start second(signedIn(true), dir.path());
        EXPECT_EQ(second.engine.store().getInt("PostLater"), 0);
        EXPECT_EQ(second.reported(), std::vector<std::int64_t>{45});
        EXPECT_EQ(log.count(LogLevel::Info, "SUCCESS"), 1);
    }
    {
        Start third(signedIn(true), dir.path());
        EXPECT_EQ(third.backends->games().reports(), 0);
    }
}

TEST(LeaderBoardTest, AFailedReportIsLoggedAndNotRetried) {
    testsupport::TempDir dir;
    Start game(signedIn(true, /*reportsSucceed=*/false), dir.path());
    testsupport::LogCapture log;
    LeaderBoard().Post(12);
    game.frames(1);
    EXPECT_EQ(log.count(LogLevel::Info, "Failure"), 1);
    EXPECT_EQ(game.backends->games().reports(), 1);
    // The flag is for posts made while signed out; a report the services turned down does not set
    // it.
    EXPECT_EQ(game.engine.store().getInt("PostLater"), 0);
}

TEST(LeaderBoardTest, TheLeaderboardViewListsKeptScores) {
    testsupport::TempDir dir;
    auto configs = signedIn(true);
    configs.games.scoreFile = dir / "gameservices_scores.json";
    {
        Start game(configs, dir.path());
        LeaderBoard().Post(7);
        LeaderBoard().Post(19);
    }
    Start again(configs, dir.path());
    // The file keeps scores in the order posted, while the view below ranks them from the highest.
    EXPECT_EQ(again.reported(), (std::vector<std::int64_t>{7, 19}));
    LeaderBoard().show();
    std::vector<std::string> rows;
    for (const auto& [id, layer] : again.engine.overlays().layers())
        for (const auto& item : layer.items)
            if (item.name.rfind("LeaderboardRow", 0) == 0) rows.push_back(item.text);
    EXPECT_EQ(rows, (std::vector<std::string>{"1.  19", "2.  7"}));
    EXPECT_TRUE(again.engine.overlays().click("LeaderboardClose"));
    EXPECT_FALSE(again.backends->games().viewShown());
}

TEST(LeaderBoardTest, AnUnreadableScoreFileIsKeptAside) {
    testsupport::TempDir dir;
    auto configs = signedIn(true);
    configs.games.scoreFile = dir / "gameservices_scores.json";
    {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the game starts.
        std::ofstream(configs.games.scoreFile) << "{ not json";
    }
    testsupport::LogCapture log;
    Start game(configs, dir.path());
    EXPECT_TRUE(game.reported().empty());
    EXPECT_EQ(log.count(LogLevel::Error, "unreadable"), 1);
    EXPECT_TRUE(std::filesystem::exists(dir / "gameservices_scores.json.corrupt-1"));
}

TEST(LeaderBoardTest, AScoreOutside32BitsIsRefusedNotWrapped) {
    testsupport::TempDir dir;
    auto configs = signedIn(true);
    configs.games.scoreFile = dir / "gameservices_scores.json";
    Start game(configs, dir.path());
    testsupport::LogCapture log;
    // An empty optional is not equal to false, so the check below also fails if no answer comes.
    std::optional<bool> answer;
    // This is 4,294,967,296, whose low 32 bits are all zero: a wrapped value would be stored as a
    // believable score of 0.
    game.backends->games().reportScore(std::int64_t{1} << 32, GPGSIds::leaderboard_high_score(),
                                       [&](bool ok) { answer = ok; });
    game.frames(60);
    EXPECT_EQ(answer, false);
    EXPECT_TRUE(game.reported().empty());
    EXPECT_EQ(log.count(LogLevel::Error, "outside 32 bits"), 1);
}

}  // namespace
