// The leaderboard screens in the real game, against a local leaderboard service.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <regex>
#include <thread>

#include "e2e/DriverProcess.h"
#include "e2e/Player.h"
#include "support/FakeLeaderboard.h"
#include "support/TempDir.h"

namespace e2e {
namespace {

// The codes the games of these tests run with.
constexpr const char* kPrivateCode = "Test-write-code_0123456789abcdefghijklmnopqr";
// Downloads carry this code in their path and uploads the private one; the tests compare the whole
// paths.
constexpr const char* kPublicCode = "0123456789abcdef01234567";
// One "name|score" line per row, with UTF-8 names. Bob comes last, so the tests count "Bob" in the
// log to tell how often the list was rebuilt to its end.
const std::string kThreeRows = "Ann|42\nZo\xc3\xab M\xc3\xbcller|17\nBob|7\n";

// One run of the game on a data folder, pointed at the service (at its own embedded one without).
struct Session {
    Session(const testsupport::FakeLeaderboard& service, const std::filesystem::path& dataDir)
        : Session(dataDir, {"--set", "webURL=" + service.webUrl(), "--set", std::string("privateCode=") + kPrivateCode,
                            "--set", std::string("publicCode=") + kPublicCode}) {}
    // Each Session is a fresh launch that is already on the home screen when the constructor
    // returns. Two in a row on the same folder share the stored name.
    Session(const std::filesystem::path& dataDir, std::vector<std::string> args) : game(dataDir, 5, std::move(args)) {
        Player(game).reachHome();
    }

    // Runs frames, with the real clock moving, until done() or ten seconds.
    bool framesUntil(const std::function<bool()>& done) {
        // Frames alone are not enough: requests to the service take real time, so each round also
        // sleeps a little.
        for (auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
             std::chrono::steady_clock::now() < end;) {
            if (done()) return true;
            game.send("frames 2");
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // One last look, as the final frames may have met the condition just when the time ran
        // out.
        return done();
    }
    // The first opening of the board: the name panel confirmed, with name typed in
    // unless it is null (then the proposed name stays).
    void confirmName(const char* name) {
        // Meant for a data folder without a stored name; with one, this click opens the list
        // directly and there is no panel to confirm.
        game.send("click buttonLeaderboard");
        if (name) game.send(std::string("input nameInput ") + name);
        game.send("click loginButton");
    }
    // Number of log lines with exactly this text.
    int logged(const std::string& msg) const {
        // Counts since the launch, over lines already received with earlier replies; it sends
        // nothing itself. Tests therefore wait for a growing total, not for a single new line.
        int n = 0;
        for (const auto& m : game.logMessages()) n += m == msg;
        return n;
    }

    // The rows of the list, name and score, in order. Rows share one name, so
    // their texts are told apart by tree order: each follows its row.
    std::vector<std::pair<std::string, std::string>> rows() {
        auto objects = game.tree();
        std::string content;
        // The full path of the list is looked up first, because the rows are recognised by it.
        for (const auto& o : objects)
            if (o["path"].get<std::string>().ends_with("/leaderContent")) content = o["path"];
        std::vector<std::pair<std::string, std::string>> out;
        std::string row;
        for (const auto& o : objects) {
            const std::string p = o["path"];
            // A row is a direct child of the list: after "…/leaderContent/" no further slash
            // follows. "…/leaderContent/X" starts a row, while "…/leaderContent/X/playerNameText"
            // falls through to the branches below.
            if (p.starts_with(content + "/") && p.find('/', content.size() + 1) == std::string::npos) {
                row = p;
                out.emplace_back();
            } else if (!out.empty() && p == row + "/playerNameText") {
                out.back().first = o.value("text", "");
            } else if (!out.empty() && p == row + "/playerScoreText") {
                out.back().second = o.value("text", "");
            }
        }
        return out;
    }
    // A hidden object is still in the tree with active false; one missing from the tree fails the
    // test inside object().
    bool active(const std::string& name) { return game.object(name).value("active", false); }

    DriverProcess game;
};

const std::vector<std::pair<std::string, std::string>> kThreeShown{
    {"Ann", "42"}, {"Zo\xc3\xab M\xc3\xbcller", "17"}, {"Bob", "7"}};

TEST(Leaderboard, FirstOpeningProposesANameStoresItAndUploadsTwice) {
    testsupport::FakeLeaderboard service;
    service.setList(kThreeRows);
    testsupport::TempDir dir;
    Session s(service, dir / "data");

    s.game.send("click buttonLeaderboard");
    EXPECT_TRUE(s.active("firstPanel"));
    EXPECT_FALSE(s.active("leaderPanal"));
    const std::string proposal = s.game.object("nameInput")["text"];
    // Accepts Player1000 to Player9999.
    EXPECT_TRUE(std::regex_match(proposal, std::regex("Player[1-9][0-9]{3}"))) << proposal;
    // The proposal is only shown at this point; confirming it is what stores it.
    EXPECT_FALSE(s.game.store().contains("PLAYER_NAME"));

    s.game.send("click loginButton");
    EXPECT_EQ(s.game.store()["PLAYER_NAME"], proposal);
    EXPECT_FALSE(s.active("firstPanel"));
    EXPECT_TRUE(s.active("leaderPanal"));
    EXPECT_TRUE(s.active("leaderHUD")) << "waiting for the list";
    EXPECT_EQ(s.game.object("leaderScoreText")["text"], "Your high scores : 0");

    ASSERT_TRUE(s.framesUntil([&] { return s.logged("Bob") == 2; })) << "two downloads, two rebuilds";
    // The trailing 0 is the high score, as no level has been played on this data folder.
    const std::string upload = std::string("/lb/") + kPrivateCode + "/add/" + proposal + "/0";
    EXPECT_EQ(service.uploads(), (std::vector<std::string>{upload, upload}));
    EXPECT_EQ(service.downloads().size(), 2u);
    EXPECT_EQ(service.downloads()[0], std::string("/lb/") + kPublicCode + "/pipe/10");
    EXPECT_EQ(s.logged("Upload Good!"), 2);
    EXPECT_EQ(s.rows(), kThreeShown);
    EXPECT_FALSE(s.active("leaderHUD"));
    EXPECT_FALSE(s.active("leaderCell")) << "the template stays hidden";
    EXPECT_EQ(s.game.finish(), 0);
}

TEST(Leaderboard, LaterOpeningsGoStraightToTheListAndReopeningShowsNoDuplicates) {
    testsupport::FakeLeaderboard service;
    service.setList(kThreeRows);
    testsupport::TempDir dir;
    {
        // The inner scope ends this game before the next one starts on the same folder.
        Session s(service, dir / "data");
        s.confirmName("Ann");
        ASSERT_TRUE(s.framesUntil([&] { return s.logged("Bob") == 2; }));
        EXPECT_EQ(s.game.finish(), 0);
    }
    Session s(service, dir / "data");
    // The service outlives both games, so the uploads of the first one have to be subtracted.
    const auto before = service.uploads().size();
    s.game.send("click buttonLeaderboard");
    EXPECT_TRUE(s.active("leaderPanal"));
    EXPECT_FALSE(s.active("firstPanel"));
    ASSERT_TRUE(s.framesUntil([&] { return s.rows().size() == 3; }));

    for (int opening = 0; opening < 2; ++opening) {
        s.game.send("click leaderClose");
        EXPECT_FALSE(s.active("leaderPanal"));
        s.game.send("click buttonLeaderboard");
        // The opening after launch logs "Bob" twice, so the two reopenings bring the total to 3
        // and then 4. Waiting for the exact total keeps a late rebuild from that first opening
        // from being taken for a new one.
        ASSERT_TRUE(s.framesUntil([&] { return s.logged("Bob") == 3 + opening; }));
        EXPECT_EQ(s.rows(), kThreeShown) << "each rebuild removes the old rows first";
    }
    // Two uploads from the opening after launch plus one for each of the two reopenings make 4.
    EXPECT_EQ(service.uploads().size(), before + 4) << "the first opening of a run uploads twice, later ones once";
    EXPECT_EQ(service.uploads().back(), std::string("/lb/") + kPrivateCode + "/add/Ann/0");
    EXPECT_EQ(s.game.finish(), 0);
}

TEST(Leaderboard, ChangingTheNameUploadsUnderTheNewNameAndAnEmptyNameIsKept) {
    testsupport::FakeLeaderboard service;
    service.setList(kThreeRows);
    testsupport::TempDir dir;
    Session s(service, dir / "data");
    s.confirmName("Ann");
    ASSERT_TRUE(s.framesUntil([&] { return s.logged("Bob") == 2; }));

    s.game.send("click leaderChangeName");
    EXPECT_TRUE(s.active("firstPanel"));
    EXPECT_TRUE(s.active("leaderPanal")) << "the list stays beneath";
    EXPECT_EQ(s.game.object("nameInput")["text"], "Ann");
    s.game.send("input nameInput Zo\xc3\xab New");
    s.game.send("click loginButton");
    EXPECT_EQ(s.game.store()["PLAYER_NAME"], "Zo\xc3\xab New");
    // A changed name causes one more upload and rebuild, taking the total from 2 to 3.
    ASSERT_TRUE(s.framesUntil([&] { return s.logged("Bob") == 3; }));
    // The two bytes of the accented letter are percent-encoded in lower-case hex, and the space
    // becomes "+".
    EXPECT_EQ(service.uploads().back(), std::string("/lb/") + kPrivateCode + "/add/Zo%c3%ab+New/0");

    s.game.send("click leaderChangeName");
    // Nothing follows the space after the field's name, so the text typed in is empty.
    s.game.send("input nameInput ");
    EXPECT_EQ(s.game.object("nameInput")["text"], "");
    s.game.send("click loginButton");
    EXPECT_EQ(s.game.store()["PLAYER_NAME"], "");
    ASSERT_TRUE(s.framesUntil([&] { return s.logged("Bob") == 4; }));
    // The empty name leaves two slashes in a row in the path.
    EXPECT_EQ(service.uploads().back(), std::string("/lb/") + kPrivateCode + "/add//0");

    s.game.send("click leaderClose");
    s.game.send("click buttonLeaderboard");
    EXPECT_TRUE(s.active("leaderPanal")) << "an empty name counts as stored";
    EXPECT_FALSE(s.active("firstPanel"));
    EXPECT_EQ(s.game.finish(), 0);
}

TEST(Leaderboard, AFailedUploadLeavesTheWaitingIndicatorAndThePreviousRows) {
    testsupport::FakeLeaderboard service;
    service.setList(kThreeRows);
    testsupport::TempDir dir;
    Session s(service, dir / "data");
    s.confirmName(nullptr);
    ASSERT_TRUE(s.framesUntil([&] { return s.logged("Bob") == 2; }));
    s.game.send("click leaderClose");

    // Set only after a complete first list, so that there are previous rows to keep.
    service.setUploadStatus(500);
    const auto downloads = service.downloads().size();
    s.game.send("click buttonLeaderboard");
    ASSERT_TRUE(s.framesUntil([&] { return s.logged("There was an error with the Upload") == 1; }));
    // Gives a wrongly started download time to show up before its absence is checked.
    s.game.send("frames 30");
    EXPECT_TRUE(s.active("leaderHUD"));
    EXPECT_EQ(s.rows(), kThreeShown);
    EXPECT_EQ(service.downloads().size(), downloads) << "no download after a failed upload";
    EXPECT_EQ(s.game.finish(), 0);
}

TEST(Leaderboard, ALongListScrollsWithTheArrowKeysAndNoRowIsLost) {
    testsupport::FakeLeaderboard service;
    std::string ten;
    // Gives Row0|100 down to Row9|91, so "Row9" in the log marks a finished rebuild.
    for (int i = 0; i < 10; ++i) ten += "Row" + std::to_string(i) + "|" + std::to_string(100 - i) + "\n";
    service.setList(ten);
    testsupport::TempDir dir;
    Session s(service, dir / "data");
    s.confirmName(nullptr);
    ASSERT_TRUE(s.framesUntil([&] { return s.logged("Row9") == 2; }));
    ASSERT_EQ(s.rows().size(), 10u);
    EXPECT_TRUE(s.active("leaderScrollbar"));
    const double top = s.game.object("leaderContent")["pos"][1];
    // Twenty presses for ten rows are meant to overshoot the end; the single press further down
    // confirms that the list has stopped.
    for (int i = 0; i < 20; ++i) s.game.send("key Down");
    const double bottom = s.game.object("leaderContent")["pos"][1];
    EXPECT_GT(bottom, top) << "the list moved up";
    s.game.send("key Down");
    EXPECT_EQ(s.game.object("leaderContent")["pos"][1], bottom) << "it stops at the last row";
    for (int i = 0; i < 20; ++i) s.game.send("key Up");
    EXPECT_EQ(s.game.object("leaderContent")["pos"][1], top);

    // Scrolled down, closed, reopened with new rows: the list opens at its first row. So does a
    // list rebuilt while it stays open (a new name).
    service.setList(ten + "Row10|1\n");
    // The two ways to a rebuild: closing and reopening the board, or confirming the name panel
    // over the open list.
    for (const char* reopen : {"click leaderClose", "click leaderChangeName"}) {
        SCOPED_TRACE(reopen);
        for (int i = 0; i < 20; ++i) s.game.send("key Down");
        // Without this the final comparison with top would also hold for a list that had not
        // scrolled at all.
        ASSERT_GT(s.game.object("leaderContent")["pos"][1], top);
        // Row10 exists only in the new list, but the second round finds it logged already, so the
        // wait is for an increase and not for a fixed count.
        const int rebuilt = s.logged("Row10");
        s.game.send(reopen);
        // Closing is followed by the board's button, changing the name by the panel's OK; the name
        // itself is left as it was.
        s.game.send(std::string(reopen) == "click leaderClose" ? "click buttonLeaderboard" : "click loginButton");
        ASSERT_TRUE(s.framesUntil([&] { return s.logged("Row10") > rebuilt; }));
        s.game.send("frames 2");
        EXPECT_EQ(s.rows().size(), 11u);
        EXPECT_EQ(s.game.object("leaderContent")["pos"][1], top);
    }
    EXPECT_EQ(s.game.finish(), 0);
}

TEST(Leaderboard, WithoutAWebUrlTheListShowsTheRowsOfThisMachinesOwnBoard) {
    testsupport::TempDir dir;
    Session s(dir / "data", {});
    s.confirmName("Ann");
    // The first opening uploads twice under one name, and still a single row is expected. The
    // waiting indicator must be gone too, so that the list has settled.
    ASSERT_TRUE(s.framesUntil([&] { return s.rows().size() == 1 && !s.active("leaderHUD"); }));
    EXPECT_EQ(s.rows(), (std::vector<std::pair<std::string, std::string>>{{"Ann", "0"}}));

    s.game.send("click leaderChangeName");
    s.game.send("input nameInput Zo\xc3\xab");
    s.game.send("click loginButton");
    // The new name adds a row of its own and the one for Ann stays.
    ASSERT_TRUE(s.framesUntil([&] { return s.rows().size() == 2; }));
    auto rows = s.rows();
    // Both scores are 0, so the test does not depend on which row comes first and sorts by name.
    std::sort(rows.begin(), rows.end());
    EXPECT_EQ(rows, (std::vector<std::pair<std::string, std::string>>{{"Ann", "0"}, {"Zo\xc3\xab", "0"}}))
        << "the accent comes back as it was typed";
    EXPECT_EQ(s.logged("There was an error with the Upload"), 0);
    EXPECT_EQ(s.game.finish(), 0);
}

}  // namespace
}  // namespace e2e
