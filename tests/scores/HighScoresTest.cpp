// The web leaderboard client against a local service whose answers each test sets.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "engine/Engine.h"
#include "foundation/AppSettings.h"
#include "scores/HighScores.h"
#include "scores/WebLeaderboardSettings.h"
#include "support/FakeLeaderboard.h"
#include "support/LocalHttpServer.h"
#include "support/LogCapture.h"

using engine::LogLevel;
using testsupport::FakeLeaderboard;

namespace {

// The client logs this same text, as a warning, for a failed upload and for a failed download
// after a good one, so a test must tell the two apart by other lines or by the requests the
// service saw.
constexpr const char* kFailed = "There was an error with the Upload";

std::string repeat(const std::string& piece, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += piece;
    return out;
}

class HighScoresClient : public ::testing::Test {
protected:
    // The 20 s request limit is longer than the ten seconds framesUntil() waits, so a request's
    // own time-out plays no part unless a test calls start() again with a shorter one. All members
    // are built before this body runs, so start() can already ask service for its address.
    HighScoresClient() { start(20000); }
    // Overrides are set through static calls and not on a fixture member, so without this they
    // would carry over into the next test.
    ~HighScoresClient() override { AppSettings::clearOverrides(); }

    // A new engine whose web requests give up after timeoutMs, with the client on a scene object.
    void start(long timeoutMs) {
        // The old engine goes first; assigning the new one directly would build it while the old
        // one was still alive. The scores pointer is stale from here until it is set again below,
        // and so is a receiver registered through it.
        eng.reset();
        engine::EngineConfig cfg;
        cfg.http.timeoutMs = timeoutMs;
        eng = std::make_unique<engine::Engine>(cfg);
        scores = eng->createObject("HighScores")->addComponent<HighScores>();
        AppSettings::set("webURL", service.webUrl());
    }

    // Registers a receiver that keeps every list it gets.
    void receive() {
        // The receiver gets a reference to the rows and push_back copies them, so a test can
        // compare lists long after the call.
        scores->SetOnHighScoresDownloadCallBack([this](const std::vector<Highscore>& rows) { received.push_back(rows); });
    }

    // Runs frames (with the real clock moving) until done() or about ten seconds; returns the frame count.
    int framesUntil(const std::function<bool()>& done) {
        // The condition is tested before each frame, so 0 comes back if it already holds. Running
        // out of time is not reported as a failure: the expectations after the call have to catch
        // it.
        int frames = 0;
        for (auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
             !done() && std::chrono::steady_clock::now() < end; ++frames) {
            eng->runFrame(16'666'667);
            // Requests are answered in real time, not in the frame time passed above, so each
            // round gives the local service at least 2 ms to reply.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return frames;
    }
    // Frames until the log has n lines holding text.
    int framesUntilLogged(std::string_view text, int n = 1, LogLevel level = LogLevel::Info) {
        // This waits for at least n lines, so a test that means exactly n still has to compare the
        // count afterwards.
        return framesUntil([&] { return log.count(level, text) >= n; });
    }
    // Uploads and waits until the download that follows has been handled (or the upload failed):
    // a good upload starts its download in the same frame, so the requests are idle only at the end.
    void uploadAndSettle(const std::string& name, int score) {
        scores->addNewHighScore(name, score);
        framesUntil([&] { return !eng->http().busy(); });
        // One frame more after the requests have gone idle gives code that was waiting on the last
        // reply another turn.
        eng->runFrame(16'666'667);
    }

    // Members are destroyed in reverse order, so the engine goes before the log and the service
    // its requests use.
    FakeLeaderboard service;
    testsupport::LogCapture log;
    std::unique_ptr<engine::Engine> eng;
    HighScores* scores = nullptr;
    std::vector<std::vector<Highscore>> received;
};

TEST_F(HighScoresClient, AGoodUploadIsFollowedByADownloadWhoseRowsReachTheReceiverInOrder) {
    // The list also covers two liberties of the format: a third field after the score is ignored,
    // and blank lines make no row.
    service.setList("Ann|42\nBob|7|x\n\n");
    receive();
    scores->addNewHighScore("Ann", 42);
    framesUntil([&] { return !received.empty(); });

    const std::string privateCode = WebLeaderboardSettings::privateCode();
    const std::string publicCode = WebLeaderboardSettings::publicCode();
    // Comparing the whole list fixes the order and rules out extra requests. The upload goes under
    // the private code, the download under the public one, and the download asks for ten rows.
    EXPECT_EQ(service.requests(),
              (std::vector<std::string>{"/lb/" + privateCode + "/add/Ann/42", "/lb/" + publicCode + "/pipe/10"}));
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0], (std::vector<Highscore>{{"Ann", 42}, {"Bob", 7}}));
    ASSERT_TRUE(scores->highscoresList.has_value());
    EXPECT_EQ(*scores->highscoresList, received[0]);
    // Lines are logged as they came, so the log shows the "x" field that the row itself drops.
    EXPECT_EQ(log.count(LogLevel::Info, "Upload Good!"), 1);
    EXPECT_EQ(log.count(LogLevel::Info, "=== Ann|42"), 1);
    EXPECT_EQ(log.count(LogLevel::Info, "=== Bob|7|x"), 1);
}

// Length is counted in UTF-16 units and the cut comes before the escaping. Twenty é therefore stay
// whole although they take 40 bytes, or 120 characters once escaped; cutting the escaped text at
// 20 would break off inside an escape.
TEST_F(HighScoresClient, NamesAreCutAtTwentyUnitsThenEscaped) {
    struct Case {
        std::string name;
        int score;
        std::string path;  // after /add/
    };
    // The emoji case has 19 letters and one character of two units, 21 in all. A cut at exactly 20
    // would keep half of that character, so the result stops at 19. Escapes use lower-case hex, a
    // space becomes "+", and a slash in a name is escaped so that it cannot split the path.
    const Case cases[] = {
        {"ABCDEFGHIJKLMNOPQRSTUVWXY", 5, "ABCDEFGHIJKLMNOPQRST/5"},   // 25 -> 20
        {"ABCDEFGHIJKLMNOPQRST", 5, "ABCDEFGHIJKLMNOPQRST/5"},        // exactly 20
        {"Ann Lee", 0, "Ann+Lee/0"},
        {"a/b", 1, "a%2fb/1"},
        {"Ren\xc3\xa9", 3, "Ren%c3%a9/3"},                            // é: one unit, two bytes
        {repeat("\xc3\xa9", 21), 2, repeat("%c3%a9", 20) + "/2"},  // cut in units, not bytes
        {"ABCDEFGHIJKLMNOPQRS\xf0\x9f\x98\x80", 4, "ABCDEFGHIJKLMNOPQRS/4"},  // an emoji is 2 units: left out whole
        {"", 9, "/9"},
        {"x?#&%+", -3, "x%3f%23%26%25%2b/-3"},
        {"<b>|~()*", 2147483647, "%3cb%3e%7c~()*/2147483647"},
        // Sent exactly as built: a path tidied of its dot segments would lose the name.
        {".", 6, "./6"},
        {"..", 7, "../7"},
        {"../..", 8, "..%2f../8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The service keeps its list of uploads from case to case, so arrival is measured against
        // the count before the call. Downloads set off by earlier cases may still be running, but
        // they are not in this list.
        const auto before = service.uploads().size();
        scores->addNewHighScore(c.name, c.score);
        framesUntil([&] { return service.uploads().size() > before; });
        ASSERT_EQ(service.uploads().size(), before + 1);
        EXPECT_EQ(service.uploads().back(), "/lb/" + WebLeaderboardSettings::privateCode() + "/add/" + c.path);
    }
}

// Where the network tidies paths (the page), a name that is a dot segment moves to the query,
// which the service reads too; every other name keeps the path form.
TEST(HighScoresUploadUrl, ADotSegmentNameGoesInTheQueryWhereThePathWouldBeTidied) {
    // Nothing stands between the base address and the code, so the address in webURL has to end
    // with a slash.
    const std::string add = WebLeaderboardSettings::webURL() + WebLeaderboardSettings::privateCode() + "/add/";
    struct Case {
        std::string name;
        // True means the sender leaves dot segments alone, so even ".." can stay in the path, as
        // the last case shows.
        bool pathAsWritten;
        std::string after;  // what follows /add/
    };
    // Only "." and ".." count as dot segments. Three dots are an ordinary name, and "../.." has
    // its slash escaped, which leaves one segment that tidying does not touch. In the query form
    // the score stays in the path and the name follows it.
    const Case cases[] = {
        {".", false, "6?name=."},        {"..", false, "6?name=.."}, {"...", false, ".../6"},
        {"../..", false, "..%2f../6"},   {"Ann", false, "Ann/6"},    {"..", true, "../6"},
    };
    for (const Case& c : cases) EXPECT_EQ(HighScores::uploadUrl(c.name, 6, c.pathAsWritten), add + c.after) << c.name;
}

// White space is dropped around the score but kept in the name, and a "+" in a name is not turned
// back into a space. The good cases reach both ends of the int range, and 2147483648, one past the
// top, is refused. One bad line spoils the whole reply: "Ann|42" before a bare "Bob" gives no row
// either.
TEST_F(HighScoresClient, ScoresAcceptWhiteSpaceAndASignAndABadLineKeepsTheOldList) {
    struct Case {
        std::string reply;
        bool good;
        std::vector<Highscore> rows;
    };
    const Case cases[] = {
        {" Ann | 42 \n", true, {{" Ann ", 42}}},
        {"A+b|+7\r\nB|-2147483648\n", true, {{"A+b", 7}, {"B", -2147483648}}},
        {"\n\nMax|2147483647\n\n", true, {{"Max", 2147483647}}},
        {"|0\n", true, {{"", 0}}},
        {"Ann|42\nBob\n", false, {}},
        {"Ann|\n", false, {}},
        {"Ann|4 2\n", false, {}},
        {"Ann|2147483648\n", false, {}},
        {"Ann|-\n", false, {}},
        {"Ann|0x10\n", false, {}},
    };
    receive();
    // A first good download fills highscoresList, so the loop can read through the optional and
    // has an old list whose survival it can check.
    service.setList("Old|1\n");
    uploadAndSettle("me", 1);
    ASSERT_EQ(received.size(), 1u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        service.setList(c.reply);
        const std::vector<Highscore> before = *scores->highscoresList;
        received.clear();
        // The expectations below count log lines per case, so lines from earlier cases must be
        // gone before the download starts.
        log.clear();
        scores->downloadHighscores();
        // Waiting for either outcome lets a wrong one end the wait at once, where waiting for the
        // expected one would use up the ten seconds.
        framesUntil([&] { return !received.empty() || log.count(LogLevel::Error) > 0; });
        if (c.good) {
            ASSERT_EQ(received.size(), 1u);
            EXPECT_EQ(received[0], c.rows);
            EXPECT_EQ(*scores->highscoresList, c.rows);
            EXPECT_EQ(log.count(LogLevel::Error), 0);
        } else {
            EXPECT_TRUE(received.empty()) << "the receiver is not called";
            EXPECT_EQ(log.count(LogLevel::Error, "is not name|score"), 1);
            EXPECT_EQ(*scores->highscoresList, before) << "the old list stays";
        }
    }
}

// An empty reply is a valid list of no rows: highscoresList then holds an empty vector, which
// differs from the empty optional it is before any download.
TEST_F(HighScoresClient, AnEmptyReplyCallsTheReceiverWithNoRows) {
    receive();
    service.setList("");
    uploadAndSettle("Ann", 3);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_TRUE(received[0].empty());
    ASSERT_TRUE(scores->highscoresList.has_value());
    EXPECT_TRUE(scores->highscoresList->empty());
}

TEST_F(HighScoresClient, ARefusedConnectionIsLoggedOnceAndNothingFollows) {
    AppSettings::set("webURL", "http://127.0.0.1:" + std::to_string(testsupport::closedLocalPort()) + "/lb/");
    receive();
    scores->addNewHighScore("Ann", 3);
    framesUntilLogged(kFailed, 1, LogLevel::Warning);
    // The extra frames give a repeated warning or a stray download time to show up before the
    // exact counts are taken.
    for (int i = 0; i < 10; ++i) eng->runFrame(16'666'667);
    EXPECT_EQ(log.count(LogLevel::Warning, kFailed), 1);
    EXPECT_EQ(log.count(LogLevel::Info, "Upload Good!"), 0);
    EXPECT_EQ(log.count(LogLevel::Info, "Web request failed: GET "), 1) << "no download was tried";
    EXPECT_TRUE(received.empty());
    EXPECT_FALSE(scores->highscoresList.has_value());
}

// Unlike a refused connection, this request does get a reply, so it is the status that must stop
// the download.
TEST_F(HighScoresClient, AnUploadAnsweredWith500MakesNoDownload) {
    receive();
    service.setUploadStatus(500);
    scores->addNewHighScore("Ann", 3);
    framesUntilLogged(kFailed, 1, LogLevel::Warning);
    for (int i = 0; i < 10; ++i) eng->runFrame(16'666'667);
    EXPECT_EQ(service.uploads().size(), 1u);
    EXPECT_TRUE(service.downloads().empty());
    EXPECT_TRUE(received.empty());
}

TEST_F(HighScoresClient, AFailedDownloadLogsTheUploadTextAndKeepsTheList) {
    receive();
    service.setList("Ann|42\n");
    uploadAndSettle("Ann", 42);
    ASSERT_EQ(received.size(), 1u);
    // Just the download fails in this second round; its upload still succeeds. The log is not
    // cleared in between, so the single warning expected below also shows that the first round
    // logged none.
    service.setDownloadStatus(500);
    uploadAndSettle("Ann", 42);
    EXPECT_EQ(log.count(LogLevel::Warning, kFailed), 1);
    EXPECT_EQ(received.size(), 1u);
    EXPECT_EQ(*scores->highscoresList, (std::vector<Highscore>{{"Ann", 42}}));
}

TEST_F(HighScoresClient, AHangingServiceEndsAtTheRequestTimeOutWhileFramesGoOn) {
    // This has to come before receive(), since a new engine brings a new HighScores component
    // without a receiver.
    start(300);
    receive();
    service.hangUploads(true);
    const auto began = std::chrono::steady_clock::now();
    scores->addNewHighScore("Ann", 3);
    const int frames = framesUntilLogged(kFailed, 1, LogLevel::Warning);
    const auto waited = std::chrono::steady_clock::now() - began;
    EXPECT_EQ(log.count(LogLevel::Warning, kFailed), 1);
    // The lower bound sits 50 ms under the 300 ms limit to allow for timer slack, while the upper
    // one allows for a slow machine.
    EXPECT_GE(waited, std::chrono::milliseconds(250));
    EXPECT_LT(waited, std::chrono::seconds(5));
    // With at least 2 ms of sleep a frame, 300 ms has room for up to about 150 frames. A request
    // that blocked the frame loop would leave just a few.
    EXPECT_GT(frames, 20) << "frames ran while the request was under way";
    EXPECT_EQ(log.count(LogLevel::Info, "timed out"), 1);
    EXPECT_TRUE(received.empty());
}

TEST_F(HighScoresClient, AReplyOfSeveralMegabytesIsRefusedWithoutRows) {
    receive();
    std::string huge;
    while (huge.size() < 5'000'000) huge += "Player1234|99999\n";
    // At 17 bytes a line this is 294,118 well-formed rows, so the refusal can come from the size
    // alone.
    service.setList(huge);
    uploadAndSettle("Ann", 3);
    // The upload went through; the warning belongs to the download, which counts as failed when
    // its reply is too large.
    EXPECT_EQ(log.count(LogLevel::Warning, kFailed), 1);
    EXPECT_EQ(log.count(LogLevel::Info, "Reply larger than"), 1);
    // No line is logged, so the part that arrived before the limit is not read as rows.
    EXPECT_EQ(log.count(LogLevel::Info, "=== "), 0);
    EXPECT_TRUE(received.empty());
}

TEST_F(HighScoresClient, AReplyOfThousandsOfRowsKeepsTheFirstThousandAndLogsTheRest) {
    receive();
    // 21,845 rows fit under the reply's size cap: too many to build in one frame.
    std::string reply = repeat("|0\n", 21'845);
    // The last three bytes, "|0\n", become "x\n". That line has no bar, so reading it would log an
    // error and lose the whole list; the check for zero errors proves it was not parsed.
    reply.replace(reply.size() - 3, 3, "x\n");  // not a row, but past the kept ones: left unread
    service.setList(reply);
    uploadAndSettle("Ann", 3);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].size(), HighScores::kMaxRows);
    EXPECT_EQ(log.count(LogLevel::Info, "=== "), static_cast<int>(HighScores::kMaxRows));
    EXPECT_EQ(log.count(LogLevel::Warning, "kept the first 1000 rows, 20845 more left out"), 1);
    EXPECT_EQ(log.count(LogLevel::Error, "is not name|score"), 0);
}

TEST_F(HighScoresClient, AnUploadCountsByItsStatusWhateverItsReplyHolds) {
    // Only the list's size is capped: an upload's reply body is never read.
    service.setList("Ann|42\n");
    receive();
    // The two bodies are empty and 2,097,152 bytes long.
    for (const std::size_t bytes : {std::size_t{0}, std::size_t{2} << 20}) {
        SCOPED_TRACE(bytes);
        service.setUploadReply(std::string(bytes, 'x'));
        received.clear();
        uploadAndSettle("Ann", 42);
        // The log is not cleared between rounds, so this covers the rounds so far.
        EXPECT_EQ(log.count(LogLevel::Warning, kFailed), 0);
        ASSERT_EQ(received.size(), 1u);
        EXPECT_EQ(received[0], (std::vector<Highscore>{{"Ann", 42}}));
    }
}

// No receiver is registered here. The missing one costs an error line but not the downloaded list.
TEST_F(HighScoresClient, WithoutAReceiverTheListIsStillReplacedAndTheGapLogged) {
    service.setList("Ann|42\n");
    uploadAndSettle("Ann", 42);
    EXPECT_EQ(log.count(LogLevel::Error, "ERROR: null callback script"), 1);
    ASSERT_TRUE(scores->highscoresList.has_value());
    EXPECT_EQ(*scores->highscoresList, (std::vector<Highscore>{{"Ann", 42}}));
}

TEST_F(HighScoresClient, SeveralUploadsRunAtOnceAndEachDownloadCallsTheReceiver) {
    receive();
    service.setList("Ann|42\n");
    // All three uploads start before a frame runs, so they overlap. Each success starts its own
    // download, and these are not merged into one.
    for (int i = 0; i < 3; ++i) scores->addNewHighScore("Ann", i);
    framesUntil([&] { return received.size() >= 3; });
    EXPECT_EQ(received.size(), 3u);
    EXPECT_EQ(service.uploads().size(), 3u);
    EXPECT_EQ(service.downloads().size(), 3u);
}

TEST_F(HighScoresClient, TheWriteCodeNeverReachesTheLogNorAnErrorText) {
    const std::string code = "Qz8-secret_write_code_for_this_test_only_x1";
    // A long, distinctive code makes a search for it in the log meaningful; a short one could turn
    // up by chance.
    AppSettings::set("privateCode", code);
    // Nobody answers: the failure line names the address it tried.
    AppSettings::set("webURL", "http://127.0.0.1:" + std::to_string(testsupport::closedLocalPort()) + "/lb/");
    scores->addNewHighScore("Ann", 3);
    framesUntilLogged(kFailed, 1, LogLevel::Warning);
    // A host made of the code: the resolver's error would name it.
    AppSettings::set("webURL", "http://");
    auto r = eng->http().get(HighScores::uploadUrl("Ann", 3));
    framesUntil([&] { return r->done; });
    EXPECT_EQ(r->error.find(code), std::string::npos) << r->error;
    // One masked line comes from the refused upload and one from the unresolvable host, so the
    // address is still logged with just the code hidden.
    EXPECT_EQ(log.count(LogLevel::Info, "***/add/Ann/3"), 2);
    for (const auto& line : log.lines()) EXPECT_EQ(line.msg.find(code), std::string::npos) << line.msg;
}

}  // namespace
