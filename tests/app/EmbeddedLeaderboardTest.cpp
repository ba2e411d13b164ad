// The game's own leaderboard: started in process when no webURL is set, and left out when one is.
#include <httplib.h>

#include <gtest/gtest.h>

#include <fstream>
#include <regex>

#include "app/EmbeddedLeaderboard.h"
#include "app/LocalBoardCodes.h"
#include "foundation/AppSettings.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace app {
namespace {

// Starts the game's local leaderboard service on a temporary folder and talks to it over HTTP as a
// client would. A start publishes the service's address and codes through AppSettings, so the
// tests read webURL and the codes after it and clear the overrides before starting again. Services
// live in inner scopes where a later one must reopen the same folder. The tests cover kept scores
// and codes, refused origins, failed starts, and the start on a worker with its separate
// hand-over.
class EmbeddedLeaderboardTest : public ::testing::Test {
protected:
    // Starting a service changes process-wide settings, and this runs even after a failed ASSERT,
    // so no address or code leaks into the next test.
    void TearDown() override { AppSettings::clearOverrides(); }

    // GET of webURL + tail on the service webURL points at now.
    static std::string get(const std::string& tail) {
        // The match keeps iterators into the string it searched, so the URL is held in a named
        // variable until the port has been read from group 1.
        std::smatch m;
        const std::string url = AppSettings::get("webURL");
        if (!std::regex_match(url, m, std::regex(R"(http://127\.0\.0\.1:(\d+)/lb/)"))) return "bad webURL " + url;
        auto res = httplib::Client("127.0.0.1", std::stoi(m[1].str())).Get(("/lb/" + tail).c_str());
        // Status and body are joined into one string, such as "200 OK\n", so one comparison checks
        // both; a failed connection gives "no reply" and not a crash.
        return res ? std::to_string(res->status) + " " + res->body : "no reply";
    }

    // Each test gets a new fixture and so a new folder. It is removed after the test's own
    // services are destroyed, since those are locals of the test body.
    testsupport::TempDir dir;
};

TEST_F(EmbeddedLeaderboardTest, WithoutAWebUrlTheGameServesItsOwnBoardFromItsDataFolder) {
    {
        // The inner scope ends the first service before the second one opens the same board file.
        auto service = startEmbeddedLeaderboard(dir / "data");
        ASSERT_TRUE(service);
        const std::string privateCode = AppSettings::get("privateCode");
        const std::string publicCode = AppSettings::get("publicCode");
        EXPECT_EQ(get(privateCode + "/add/Ann/42"), "200 OK\n");
        EXPECT_EQ(get(publicCode + "/pipe/10"), "200 Ann|42\n");
    }
    EXPECT_TRUE(std::filesystem::exists(dir / "data" / kLocalLeaderboardFile));
    // A webURL that is still set makes a start do nothing, so it has to be cleared before the
    // second run.
    AppSettings::clearOverrides();
    // The next run of the game finds its scores again, on another port.
    auto again = startEmbeddedLeaderboard(dir / "data");
    ASSERT_TRUE(again);
    EXPECT_EQ(get(AppSettings::get("publicCode") + "/pipe/10"), "200 Ann|42\n");
}

// The source's default codes are known to every page on the web; the game's own board
// must not answer to them, nor to any page of another origin.
TEST_F(EmbeddedLeaderboardTest, ItsCodesAreMadeAtRandomOnceAndNoOtherOriginIsAnswered) {
    // The defaults have to be read before the start, which puts the board's own codes over them.
    const std::string defaultPrivate = AppSettings::get("privateCode");
    const std::string defaultPublic = AppSettings::get("publicCode");
    std::string privateCode, publicCode;
    {
        auto service = startEmbeddedLeaderboard(dir / "data");
        ASSERT_TRUE(service);
        privateCode = AppSettings::get("privateCode");
        publicCode = AppSettings::get("publicCode");
        EXPECT_NE(privateCode, defaultPrivate);
        EXPECT_NE(publicCode, defaultPublic);
        EXPECT_EQ(get(defaultPrivate + "/add/Mal/1"), "404 no such board\n");
        EXPECT_EQ(get(privateCode + "/add/Ann/42"), "200 OK\n");
        auto port = std::stoi(AppSettings::get("webURL").substr(std::string("http://127.0.0.1:").size()));
        httplib::Client page("127.0.0.1", port);
        // Each header is sent alone and with the correct write code, so the 403 can come only from
        // the header, and either one is enough.
        for (const httplib::Headers& from : {httplib::Headers{{"Origin", "https://evil.example"}},
                                             httplib::Headers{{"Sec-Fetch-Site", "cross-site"}}}) {
            auto res = page.Get(("/lb/" + privateCode + "/add/Mal/999").c_str(), from);
            ASSERT_TRUE(res);
            EXPECT_EQ(res->status, 403);
            EXPECT_FALSE(res->has_header("Access-Control-Allow-Origin"));
        }
        // Only Ann's row is there, so neither the request with the default code nor the two from
        // other origins wrote anything.
        EXPECT_EQ(get(publicCode + "/pipe/10"), "200 Ann|42\n");
    }
    auto perms = std::filesystem::status(dir / "data" / kLocalBoardCodesFile).permissions();
    // Masks out the owner's bits and requires every permission of group and others to be off.
    EXPECT_EQ(perms & (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
              std::filesystem::perms::none) << "the write code is for this user only";
    AppSettings::clearOverrides();
    auto again = startEmbeddedLeaderboard(dir / "data");
    ASSERT_TRUE(again);
    EXPECT_EQ(AppSettings::get("privateCode"), privateCode) << "kept in the data folder";
    AppSettings::clearOverrides();
    auto elsewhere = startEmbeddedLeaderboard(dir / "other");
    ASSERT_TRUE(elsewhere);
    EXPECT_NE(AppSettings::get("privateCode"), privateCode) << "each data folder makes its own";
}

// A board file made when the codes were the defaults keeps its rows readable.
TEST_F(EmbeddedLeaderboardTest, AnOlderBoardFileKeepsItsReadCode) {
    const std::string defaultPublic = AppSettings::get("publicCode");
    {
        AppSettings::set("publicCode", defaultPublic);  // as older games had them
        AppSettings::set("privateCode", "old-write-code");
        auto old = startEmbeddedLeaderboard(dir / "data");
        ASSERT_TRUE(old);
        EXPECT_EQ(get("old-write-code/add/Ann/42"), "200 OK\n");
    }
    AppSettings::clearOverrides();
    // Leaves the folder with a board file but no codes file, so the next start can learn the read
    // code only from the board. The write code is made anew.
    std::filesystem::remove(dir / "data" / kLocalBoardCodesFile);
    auto service = startEmbeddedLeaderboard(dir / "data");
    ASSERT_TRUE(service);
    EXPECT_EQ(AppSettings::get("publicCode"), defaultPublic);
    EXPECT_EQ(get(defaultPublic + "/pipe/10"), "200 Ann|42\n");
    EXPECT_NE(AppSettings::get("privateCode"), "old-write-code");
}

TEST_F(EmbeddedLeaderboardTest, ADamagedCodesFileIsKeptAsideAndNewCodesAreMade) {
    std::filesystem::create_directories(dir / "data");
    std::ofstream(dir / "data" / kLocalBoardCodesFile) << "not:codes:at all\n";
    testsupport::LogCapture log;
    // Calls the code store directly, with no service running. The call moves the unreadable file
    // aside, warns once and returns new codes.
    const LocalBoardCodes codes = localBoardCodes(dir / "data", "kept", false);
    EXPECT_EQ(log.count(engine::LogLevel::Warning, "holds no board codes"), 1);
    std::ifstream aside(dir / "data" / (std::string(kLocalBoardCodesFile) + ".corrupt-1"));
    std::string text;
    std::getline(aside, text);
    EXPECT_EQ(text, "not:codes:at all") << "the damaged file is kept";
    // A second call has to find the codes the first one saved; if they were not written, it would
    // make different ones.
    EXPECT_EQ(localBoardCodes(dir / "data", "kept", false).privateCode, codes.privateCode) << "the new codes are kept";
}

TEST_F(EmbeddedLeaderboardTest, OverriddenCodesBecomeTheBoardsCodes) {
    AppSettings::set("publicCode", "abcdefabcdefabcdefabcdef");
    AppSettings::set("privateCode", "my-own-write-code");
    auto service = startEmbeddedLeaderboard({});  // no data folder: rows kept in memory
    ASSERT_TRUE(service);
    EXPECT_EQ(get("my-own-write-code/add/Bo/7"), "200 OK\n");
    EXPECT_EQ(get("abcdefabcdefabcdefabcdef/pipe/10"), "200 Bo|7\n");
}

TEST_F(EmbeddedLeaderboardTest, AGivenWebUrlStartsNothing) {
    AppSettings::set("webURL", "http://127.0.0.1:1/lb/");
    // With an address given, the start returns nothing, keeps the setting as it was and creates no
    // board file.
    EXPECT_FALSE(startEmbeddedLeaderboard(dir / "data"));
    EXPECT_EQ(AppSettings::get("webURL"), "http://127.0.0.1:1/lb/");
    EXPECT_FALSE(std::filesystem::exists(dir / "data" / kLocalLeaderboardFile));
}

TEST_F(EmbeddedLeaderboardTest, AServiceThatCannotStartIsLoggedAndLeavesWebUrlEmpty) {
    std::filesystem::create_directories(dir / "data");
    // The file is in place before both starts. The first also has a write code that must not reach
    // the log; after the overrides are cleared, only the damaged file is left to stop the second.
    std::ofstream(dir / "data" / kLocalLeaderboardFile) << std::string(4096, 'x');
    AppSettings::set("privateCode", "not a code");
    testsupport::LogCapture log;
    EXPECT_FALSE(startEmbeddedLeaderboard(dir / "data"));
    AppSettings::clearOverrides();
    EXPECT_FALSE(startEmbeddedLeaderboard(dir / "data")) << "a file that is not a database";
    EXPECT_EQ(AppSettings::get("webURL"), "");
    // One error for each of the two failed starts; the capture is created before both, so it sees
    // them.
    EXPECT_EQ(log.count(engine::LogLevel::Error, "Leaderboard: the local leaderboard service did not start"), 2);
    EXPECT_EQ(log.count(engine::LogLevel::Error, "not a code"), 0) << "the write code stays out of the log";
    EXPECT_EQ(std::filesystem::file_size(dir / "data" / kLocalLeaderboardFile), 4096u) << "the file is left alone";
}

TEST_F(EmbeddedLeaderboardTest, StartedOnAWorkerItIsPointedAtOnlyWhenTakenOverOnce) {
    // The constructor begins the start but leaves the settings alone. They change in takeService,
    // so the caller decides when the rest of the game sees the address.
    EmbeddedLeaderboardStart start(dir / "data");
    EXPECT_EQ(AppSettings::get("webURL"), "") << "nothing is shared before the hand-over";
    auto service = start.takeService();
    ASSERT_TRUE(service);
    EXPECT_EQ(get(AppSettings::get("privateCode") + "/add/Cy/3"), "200 OK\n");
    EXPECT_EQ(get(AppSettings::get("publicCode") + "/pipe/10"), "200 Cy|3\n");
    EXPECT_FALSE(start.takeService()) << "a second hand-over gives nothing";
}

TEST_F(EmbeddedLeaderboardTest, StartedOnAWorkerItFailsAndStopsAsTheDirectStartDoes) {
    {
        // Never taken over (the window closed early): stopped with its owner, webURL untouched.
        EmbeddedLeaderboardStart untaken(dir / "data");
    }
    EXPECT_EQ(AppSettings::get("webURL"), "");
    AppSettings::set("privateCode", "not a code");
    testsupport::LogCapture log;
    // The temporary lives until the end of the statement, long enough for takeService to report
    // the failed start as an empty result.
    EXPECT_FALSE(EmbeddedLeaderboardStart(dir / "data").takeService());
    EXPECT_EQ(log.count(engine::LogLevel::Error, "Leaderboard: the local leaderboard service did not start"), 1);
    EXPECT_EQ(AppSettings::get("webURL"), "");
    AppSettings::set("webURL", "http://127.0.0.1:1/lb/");
    // Uses another folder because the starts above may have left a board file in the first one,
    // which would spoil the check that none is created.
    EXPECT_FALSE(EmbeddedLeaderboardStart(dir / "other").takeService());
    EXPECT_FALSE(std::filesystem::exists(dir / "other" / kLocalLeaderboardFile));
}

}  // namespace
}  // namespace app
