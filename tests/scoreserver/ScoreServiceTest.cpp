// The leaderboard service in process, over real HTTP on 127.0.0.1 with a real SQLite file.
#include <httplib.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <string>
#include <vector>

#include "scoreserver/ScoreDatabase.h"
#include "scoreserver/ScoreService.h"
#include "support/TempDir.h"

namespace scoreserver {
namespace {

const std::string kPublic = "0123456789abcdef01234567";
const std::string kPrivate = "Secret-write_code-0123456789abcdefghijklmnop";
const std::string kOtherPublic = "ffffffffffffffffffffffff";
const std::string kOtherPrivate = "Other-write-code-000000000000000000000000000";

std::string repeated(const std::string& piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += piece;
    return out;
}

// A started service on a free port, its log lines, and a client for it.
class ScoreServiceTest : public ::testing::Test {
protected:
    void SetUp() override { startService(); }

    void startService() {
        ServiceConfig config;
        config.database = dir / "scores.db";
        config.boards = {{kPublic, kPrivate}, {kOtherPublic, kOtherPrivate}};
        config.abuse.addsPerSecond = 0;  // these tests add faster than any player
        config.log = [this](LogKind, std::string_view line) {
            std::lock_guard lock(logMutex);
            logLines.emplace_back(line);
        };
        std::string error;
        service = ScoreService::start(config, error);
        ASSERT_TRUE(service) << error;
        client = std::make_unique<httplib::Client>("127.0.0.1", service->port());
        client->set_url_encode(false);  // targets go out exactly as the game writes them
    }

    // GET of path; status and body (status -1 when the request itself failed).
    std::pair<int, std::string> get(const std::string& path) {
        auto res = client->Get(path.c_str());
        if (!res) return {-1, ""};
        return {res->status, res->body};
    }
    int add(const std::string& name, const std::string& score, const std::string& code = kPrivate) {
        return get("/lb/" + code + "/add/" + name + "/" + score).first;
    }
    std::string pipe(int n = 10, const std::string& code = kPublic) {
        auto [status, body] = get("/lb/" + code + "/pipe/" + std::to_string(n));
        EXPECT_EQ(status, 200);
        return body;
    }
    // The log lines once there are at least count (a line is written just after its reply goes out).
    std::vector<std::string> log(std::size_t count) {
        for (int i = 0; i < 2000; ++i) {
            {
                std::lock_guard lock(logMutex);
                if (logLines.size() >= count) return logLines;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        std::lock_guard lock(logMutex);
        return logLines;
    }

    testsupport::TempDir dir;
    std::mutex logMutex;
    std::vector<std::string> logLines;
    std::unique_ptr<ScoreService> service;
    std::unique_ptr<httplib::Client> client;
};

TEST_F(ScoreServiceTest, KeepsEachNamesBestScoreAndListsBestFirst) {
    EXPECT_EQ(add("Ann", "42"), 200);
    EXPECT_EQ(add("Bob", "7"), 200);
    EXPECT_EQ(add("Ann", "12"), 200) << "a lower score is acknowledged but changes nothing";
    EXPECT_EQ(add("Cid", "99"), 200);
    EXPECT_EQ(add("Bob", "50"), 200);
    EXPECT_EQ(add("Dee", "-3"), 200);
    EXPECT_EQ(add("Eve", "50"), 200);
    EXPECT_EQ(pipe(), "Cid|99\nBob|50\nEve|50\nAnn|42\nDee|-3\n") << "ties in name order";
    EXPECT_EQ(pipe(2), "Cid|99\nBob|50\n");
    EXPECT_EQ(pipe(0), "");
}

TEST_F(ScoreServiceTest, BoardsAreSeparateAndAWrongCodeStoresNothing) {
    EXPECT_EQ(add("Ann", "42"), 200);
    EXPECT_EQ(add("Zed", "5", kOtherPrivate), 200);
    EXPECT_EQ(add("Mal", "1000", kPublic), 404) << "the read code does not write";
    EXPECT_EQ(add("Mal", "1000", "not-a-code"), 404);
    EXPECT_EQ(add("Mal", "1000", kPrivate + "x"), 404);
    EXPECT_EQ(get("/lb/" + kPrivate + "/pipe/10").first, 404) << "the write code does not read";
    EXPECT_EQ(get("/lb/nothing/pipe/10").first, 404);
    EXPECT_EQ(pipe(), "Ann|42\n");
    EXPECT_EQ(pipe(10, kOtherPublic), "Zed|5\n");
}

TEST_F(ScoreServiceTest, BadRequestsAreRefusedWith400AndStoreNothing) {
    const std::string add = "/lb/" + kPrivate + "/add/";
    const std::string pipePath = "/lb/" + kPublic + "/pipe/";
    struct Case {
        std::string path;
        int status;
    };
    const std::vector<Case> cases = {
        {add + "Ann/", 400},                         // no score
        {add + "Ann/4x", 400},
        {add + "Ann/+4", 400},                       // the client writes plain digits
        {add + "Ann/1.5", 400},
        {add + "Ann/%2042", 400},
        {add + "Ann/2147483648", 400},               // one above the 32-bit range
        {add + "Ann/-2147483649", 400},
        {add + "Ann/99999999999999999999", 400},
        {add + "Ann/42/extra", 400},
        {add + "Ann", 400},
        {add + "An%zzn/42", 400},                    // broken escapes
        {add + "Ann%4/42", 400},
        {add + "Ann%/42", 400},
        {add + std::string(65, 'a') + "/42", 400},   // name over 64 bytes
        {add + repeated("%c3%a9", 33) + "/1", 400},  // 66 bytes once decoded
        {pipePath + "ten", 400},
        {pipePath + "-1", 400},
        {pipePath, 400},
        {pipePath + "10/", 400},
        {"/lb/" + kPublic + "/top/10", 400},
        {"/lb/", 400},
        {"/lb/" + kPrivate + "/add/" + std::string(600, 'a') + "/1", 414},
        {"/other/" + kPrivate + "/add/Ann/1", 404},
    };
    for (const Case& c : cases) EXPECT_EQ(get(c.path).first, c.status) << c.path;
    EXPECT_EQ(pipe(), "");
    // Each refusal is logged with its reason.
    auto lines = log(cases.size() + 1);
    EXPECT_NE(std::find_if(lines.begin(), lines.end(),
                           [](const std::string& l) { return l.find("400 (score is not") != std::string::npos; }),
              lines.end());
}

TEST_F(ScoreServiceTest, NamesAreDecodedOnceAndCannotBreakTheReplyFormat) {
    struct Case {
        std::string sent;
        std::string served;
    };
    const std::vector<Case> cases = {
        {"Ann+Lee", "Ann Lee"},            // a "+" is a space, as the game sends one
        {"1%2b1", "1+1"},                  // and a plus sign comes escaped
        {"a%2fb", "a/b"},                  // an escaped slash is part of the name
        {"%c3%a9t%C3%A9", "\xc3\xa9t\xc3\xa9"},
        {"50%2525", "50%25"},              // decoded once only
        {"a%7cb", "a_b"},                  // a field separator is replaced
        {"line%0afeed%0d", "line_feed_"},  // so are line breaks and other control bytes
        {"nul%00%7f", "nul__"},
        {"(ok)*-._~", "(ok)*-._~"},
        {repeated("n", 64), repeated("n", 64)},  // the longest name taken
    };
    int score = 1000;
    std::string expected;
    for (const Case& c : cases) {
        EXPECT_EQ(add(c.sent, std::to_string(score)), 200) << c.sent;
        expected += c.served + "|" + std::to_string(score--) + "\n";
    }
    EXPECT_EQ(pipe(100), expected);
}

// A browser removes a path segment of "." or "..", so the page sends such names in the query.
TEST_F(ScoreServiceTest, AnAddMayCarryTheNameInTheQuery) {
    const std::string add = "/lb/" + kPrivate + "/add/";
    struct Case {
        std::string target;
        int status;
        std::string served;  // the row it adds, when 200
    };
    const std::vector<Case> cases = {
        {add + "9?name=..", 200, "..|9"},
        {add + "8?name=.", 200, ".|8"},
        {add + "7?v=2&name=Ann+Lee%2b&name=x", 200, "Ann Lee+|7"},  // the first name counts
        {add + "6?name=", 200, "|6"},
        {add + "5?name=%zz", 400, ""},
        {add + "5?nam=x", 400, ""},
        {add + "5", 400, ""},
        {add + "Bob/5?name=Ann", 200, "Bob|5"},  // the path's name when the path has one
        {add + "x?name=Ann", 400, ""},
    };
    std::string expected;
    for (const Case& c : cases) {
        EXPECT_EQ(get(c.target).first, c.status) << c.target;
        expected += c.served.empty() ? "" : c.served + "\n";
    }
    EXPECT_EQ(pipe(100), expected);
}

TEST_F(ScoreServiceTest, AddsAtOnceFromManyClientsAllLand) {
    constexpr int kClients = 16, kAddsEach = 8;
    std::vector<std::thread> clients;
    std::atomic<int> acknowledged{0};
    for (int c = 0; c < kClients; ++c) {
        clients.emplace_back([&, c] {
            httplib::Client own("127.0.0.1", service->port());
            // Each client climbs, so its best is its last score; the names clash across clients.
            for (int i = 0; i < kAddsEach; ++i) {
                std::string path = "/lb/" + kPrivate + "/add/n" + std::to_string(c % 4) + "/" + std::to_string(c * 100 + i);
                auto res = own.Get(path.c_str());
                if (res && res->status == 200) ++acknowledged;
            }
        });
    }
    for (auto& t : clients) t.join();
    EXPECT_EQ(acknowledged, kClients * kAddsEach);
    EXPECT_EQ(pipe(), "n3|1507\nn2|1407\nn1|1307\nn0|1207\n");
}

// Lists are answered from memory for a moment: this service's own adds show in the very next
// list, and a change that another writer makes to the same file shows once the list is old.
TEST_F(ScoreServiceTest, AListFromMemoryShowsOwnAddsAtOnceAndOtherWritersSoon) {
    ASSERT_EQ(add("Ann", "3"), 200);
    EXPECT_EQ(pipe(), "Ann|3\n");
    ASSERT_EQ(add("Bob", "5"), 200);
    EXPECT_EQ(pipe(), "Bob|5\nAnn|3\n") << "the add dropped the list kept in memory";
    std::string error;
    auto other = ScoreDatabase::open(dir / "scores.db", {}, error);
    ASSERT_TRUE(other) << error;
    ASSERT_EQ(other->add(kPublic, "Cid", 9, error), AddResult::Stored) << error;
    std::string seen;
    for (int i = 0; i < 200 && seen.find("Cid") == std::string::npos; ++i) {
        seen = pipe();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(seen, "Cid|9\nBob|5\nAnn|3\n");
}

TEST_F(ScoreServiceTest, HealthIsAnsweredWithoutABoardCode) {
    EXPECT_EQ(get("/healthz"), std::make_pair(200, std::string("ok\n")));
}

TEST_F(ScoreServiceTest, AnEmptyNameIsAName) {
    EXPECT_EQ(add("", "3"), 200);
    EXPECT_EQ(pipe(), "|3\n");
}

TEST_F(ScoreServiceTest, TheRowCountIsCutAt100) {
    for (int i = 0; i < 105; ++i) ASSERT_EQ(add("p" + std::to_string(i), std::to_string(i)), 200);
    auto lines = [](const std::string& text) { return std::count(text.begin(), text.end(), '\n'); };
    EXPECT_EQ(lines(pipe(1000)), 100);
    EXPECT_EQ(lines(get("/lb/" + kPublic + "/pipe/99999999999999999999999").second), 100);
    EXPECT_EQ(pipe(1), "p104|104\n");
}

TEST_F(ScoreServiceTest, TheWriteCodeNeverReachesTheLog) {
    add("Ann", "1");
    add("Ann", "x");
    add("Ann", "1", kPrivate.substr(0, 20));  // a near miss is a secret too
    get("/lb/" + kPrivate + "/pipe/3");
    pipe();
    get("/lb" + kPrivate + "/add/Ann/1");  // a webURL without its last slash
    get("/lb/" + kPublic + "/pipe/1?c=" + kPrivate);
    auto lines = log(7);
    ASSERT_EQ(lines.size(), 7u);
    for (const auto& line : lines) {
        EXPECT_EQ(line.find(kPrivate.substr(0, 20)), std::string::npos) << line;
    }
    // Lines of requests in a row may come in either order: each is written on its own thread.
    auto hasLineEndingWith = [&lines](const std::string& tail) {
        return std::any_of(lines.begin(), lines.end(), [&tail](const std::string& l) { return l.ends_with(tail); });
    };
    EXPECT_TRUE(hasLineEndingWith("GET /lb/****/add/Ann/1 200"));
    EXPECT_TRUE(hasLineEndingWith("GET /lb/" + kPublic + "/pipe/10 200"));
    EXPECT_TRUE(hasLineEndingWith("GET /lb****/add/Ann/1 404 (no such file)"));
}

TEST_F(ScoreServiceTest, ScoresSurviveAStopAndAStartOnTheSameFile) {
    EXPECT_EQ(add("Ann", "42"), 200);
    client.reset();
    service.reset();
    startService();
    EXPECT_EQ(pipe(), "Ann|42\n");
}

TEST_F(ScoreServiceTest, ANewNameOnAFullBoardIsRefusedWith507) {
    service.reset();
    ServiceConfig config;
    config.database = (dir / "capped.db").string();
    config.boards = {{kPublic, kPrivate}};
    config.maxNamesPerBoard = 2;
    std::string error;
    service = ScoreService::start(config, error);
    ASSERT_TRUE(service) << error;
    client = std::make_unique<httplib::Client>("127.0.0.1", service->port());
    EXPECT_EQ(add("Ann", "1"), 200);
    EXPECT_EQ(add("Bob", "2"), 200);
    EXPECT_EQ(add("Cid", "3"), 507);
    EXPECT_EQ(add("Ann", "9"), 200) << "a known name still improves";
    EXPECT_EQ(pipe(), "Ann|9\nBob|2\n");
}

TEST(ScoreServiceStart, RefusesBadBoardsAndAnUnusableDatabase) {
    testsupport::TempDir dir;
    std::string error;
    ServiceConfig config;
    config.database = dir / "scores.db";
    EXPECT_FALSE(ScoreService::start(config, error));
    EXPECT_NE(error.find("no board"), std::string::npos);
    config.boards = {{"same", "same"}};
    EXPECT_FALSE(ScoreService::start(config, error));
    config.boards = {{"pub", "priv/ate"}};
    EXPECT_FALSE(ScoreService::start(config, error));
    config.boards = {{"pub", "private"}};
    config.database = dir / "missing-folder" / "scores.db";
    EXPECT_FALSE(ScoreService::start(config, error));
    EXPECT_NE(error.find("cannot open"), std::string::npos);
}

}  // namespace
}  // namespace scoreserver
