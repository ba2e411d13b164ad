// The two score stores, SQLite and PostgreSQL, against one table of cases: a real SQLite
// file, and a real PostgreSQL server started by the test.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <atomic>
#include <climits>
#include <cstdlib>
#include <thread>

#include "scoreserver/OpenScoreStore.h"
#include "scoreserver/ScoreDatabase.h"
#include "support/PostgresServer.h"
#include "support/TempDir.h"

namespace scoreserver {

void PrintTo(const ScoreRow& row, std::ostream* out) {
    *out << ::testing::PrintToString(row.name) << "|" << row.score;
}

namespace {

enum class Kind { Sqlite, Postgres };

std::string kindName(const ::testing::TestParamInfo<Kind>& info) {
    return info.param == Kind::Sqlite ? "Sqlite" : "Postgres";
}

// A fresh store of the kind under test; reopen() opens the same rows again.
class ScoreStoreTest : public ::testing::TestWithParam<Kind> {
protected:
    void SetUp() override {
        if (GetParam() == Kind::Postgres) {
            server = std::make_unique<testsupport::PostgresServer>();
            location = server->createDatabase("tepora");
        } else {
            location = (dir / "scores.db").string();
        }
        store = open();
        ASSERT_TRUE(store) << openError;
    }
    std::unique_ptr<ScoreStore> open(int maxNames = kDefaultMaxNamesPerBoard) {
        return openScoreStore(location, {4, maxNames}, openError);
    }
    AddResult add(const std::string& board, const std::string& name, std::int32_t score,
                  ScoreStore* to = nullptr) {
        std::string error;
        return (to ? to : store.get())->add(board, name, score, error);
    }
    std::vector<ScoreRow> top(const std::string& board, int count, ScoreStore* from = nullptr) {
        std::string error;
        auto rows = (from ? from : store.get())->top(board, count, error);
        EXPECT_TRUE(rows) << error;
        return rows.value_or(std::vector<ScoreRow>{});
    }
    // Runs sql on the store's database (a psql or an sqlite3 session of its own).
    void sql(const std::string& statement) {
        if (server) {
            server->query(statement, "tepora");
            return;
        }
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(location.c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, statement.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
            << sqlite3_errmsg(db);
        sqlite3_close(db);
    }
    // The query plan of the top-rows statement, one line per step.
    std::string topPlan(const std::string& board) {
        const std::string select =
            "SELECT name, score FROM scores WHERE board = '" + board + "' ORDER BY score DESC, name LIMIT 10";
        if (server) return server->query("ANALYZE scores; EXPLAIN " + select, "tepora");
        sqlite3* db = nullptr;
        sqlite3_open(location.c_str(), &db);
        std::string plan;
        sqlite3_exec(
            db, ("EXPLAIN QUERY PLAN " + select).c_str(),
            [](void* out, int columns, char** values, char**) {
                *static_cast<std::string*>(out) += std::string(values[columns - 1]) + "\n";
                return 0;
            },
            &plan, nullptr);
        sqlite3_close(db);
        return plan;
    }

    testsupport::TempDir dir;
    std::unique_ptr<testsupport::PostgresServer> server;
    std::string location;
    std::string openError;
    std::unique_ptr<ScoreStore> store;
};

TEST_P(ScoreStoreTest, KeepsTheBestScoreAndListsHighestFirstWithTiesByName) {
    struct Add {
        std::string name;
        std::int32_t score;
    };
    struct Case {
        const char* what;
        std::vector<Add> adds;
        int count;
        std::vector<ScoreRow> expected;
    };
    const std::string name64(64, 'n');
    const std::string binary = "\x01\x7f\xff\xfe\x80 bytes";  // no NUL, not UTF-8
    const std::vector<Case> cases = {
        {"best kept", {{"Ann", 42}, {"Ann", 12}, {"Ann", 50}, {"Ann", 49}}, 10, {{"Ann", 50}}},
        {"ties by name, in bytes",
         {{"z", 5}, {"Z", 5}, {"\xc3\xa9", 5}, {"Bob", 9}},
         10,
         {{"Bob", 9}, {"Z", 5}, {"z", 5}, {"\xc3\xa9", 5}}},
        {"whole range",
         {{"min", INT_MIN}, {"max", INT_MAX}, {"zero", 0}, {"neg", -1}},
         10,
         {{"max", INT_MAX}, {"zero", 0}, {"neg", -1}, {"min", INT_MIN}}},
        {"limit", {{"a", 1}, {"b", 2}, {"c", 3}, {"d", 4}, {"e", 5}}, 3, {{"e", 5}, {"d", 4}, {"c", 3}}},
        {"no rows asked", {{"a", 1}}, 0, {}},
        {"nothing stored", {}, 10, {}},
        {"odd names come back as sent",
         {{"a|b", 3}, {"x y+z", 2}, {binary, 1}, {name64, 4}, {"", 0}, {"%2f/\\'\"", -5}},
         10,
         {{name64, 4}, {"a|b", 3}, {"x y+z", 2}, {binary, 1}, {"", 0}, {"%2f/\\'\"", -5}}},
    };
    int boardNo = 0;
    for (const Case& c : cases) {
        const std::string board = "board" + std::to_string(boardNo++);
        for (const Add& a : c.adds) EXPECT_EQ(add(board, a.name, a.score), AddResult::Stored) << c.what;
        EXPECT_EQ(top(board, c.count), c.expected) << c.what;
    }
    EXPECT_EQ(top("board0", 10), (std::vector<ScoreRow>{{"Ann", 50}})) << "boards are apart";
    EXPECT_TRUE(store->healthy());
}

TEST_P(ScoreStoreTest, ANewNameOnAFullBoardIsRefusedAndKnownNamesStillImprove) {
    store = open(3);
    ASSERT_TRUE(store) << openError;
    for (const char* name : {"a", "b", "c"}) EXPECT_EQ(add("full", name, 10), AddResult::Stored);
    EXPECT_EQ(add("full", "d", 99), AddResult::BoardFull);
    EXPECT_EQ(add("full", "a", 50), AddResult::Stored) << "a known name is not a new row";
    EXPECT_EQ(add("full", "b", 1), AddResult::Stored) << "a worse score of a known name changes nothing";
    EXPECT_EQ(add("other", "d", 99), AddResult::Stored) << "the cap is per board";
    EXPECT_EQ(top("full", 10), (std::vector<ScoreRow>{{"a", 50}, {"b", 10}, {"c", 10}}));
    store = open(3);
    EXPECT_EQ(add("full", "e", 1), AddResult::BoardFull) << "the count survives a restart";
}

TEST_P(ScoreStoreTest, OpeningAgainKeepsTheRowsAndANewerSchemaIsRefused) {
    EXPECT_EQ(add("b", "Ann", 7), AddResult::Stored);
    store = open();
    ASSERT_TRUE(store) << openError;
    EXPECT_EQ(top("b", 10), (std::vector<ScoreRow>{{"Ann", 7}}));
    store.reset();
    sql("UPDATE schema_version SET version = 99");
    EXPECT_FALSE(open());
    EXPECT_NE(openError.find("schema version 99"), std::string::npos) << openError;
}

TEST_P(ScoreStoreTest, TopRowsComeFromTheRankIndexNotASortOfTheBoard) {
    // Enough rows on several boards that a scan and sort would cost the planner more.
    sql("INSERT INTO scores(board, name, score) SELECT 'b' || (i % 20), " +
        std::string(server ? "convert_to('n' || i, 'UTF8')" : "'n' || i") + ", i % 1000 FROM " +
        (server ? "generate_series(1, 20000) AS s(i)"
                : "(WITH RECURSIVE s(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM s WHERE i < 20000) SELECT i "
                  "FROM s)"));
    std::string plan = topPlan("b3");
    EXPECT_NE(plan.find("scores_by_rank"), std::string::npos) << plan;
    EXPECT_EQ(plan.find("Sort"), std::string::npos) << plan;
    EXPECT_EQ(plan.find("TEMP B-TREE"), std::string::npos) << plan;
    EXPECT_EQ(top("b3", 2).size(), 2u);
}

TEST_P(ScoreStoreTest, TwoStoresAddingTheSameNamesAtOnceKeepEachHighestScore) {
    auto second = open();
    ASSERT_TRUE(second) << openError;
    constexpr int kNames = 20;
    constexpr int kRounds = 40;
    std::vector<std::thread> writers;
    for (int w = 0; w < 4; ++w) {
        ScoreStore* target = w % 2 ? second.get() : store.get();
        writers.emplace_back([this, target, w] {
            for (int r = 0; r < kRounds; ++r)
                for (int n = 0; n < kNames; ++n)
                    EXPECT_EQ(add("race", "p" + std::to_string(n), (r * 7 + w * 13 + n) % 500, target),
                              AddResult::Stored);
        });
    }
    for (auto& t : writers) t.join();
    auto rows = top("race", 100, second.get());
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(kNames));
    for (const ScoreRow& row : rows) {
        int n = std::stoi(row.name.substr(1));
        int best = 0;
        for (int r = 0; r < kRounds; ++r)
            for (int w = 0; w < 4; ++w) best = std::max(best, (r * 7 + w * 13 + n) % 500);
        EXPECT_EQ(row.score, best) << row.name;
    }
}

INSTANTIATE_TEST_SUITE_P(BothStores, ScoreStoreTest, ::testing::Values(Kind::Sqlite, Kind::Postgres),
                         kindName);

}  // namespace
}  // namespace scoreserver

namespace scoreserver {
namespace {

TEST(PostgresScoreStore, AServerThatGoesAwayMakesAddsUnavailableAndItsReturnIsFoundAgain) {
    testsupport::PostgresServer server;
    std::string uri = server.createDatabase("tepora");
    std::string error;
    auto store = openScoreStore(uri, {2, kDefaultMaxNamesPerBoard}, error);
    ASSERT_TRUE(store) << error;
    ASSERT_EQ(store->add("b", "before", 1, error), AddResult::Stored) << error;
    server.kill();
    EXPECT_EQ(store->add("b", "during", 2, error), AddResult::Unavailable);
    EXPECT_NE(error.find("unavailable"), std::string::npos) << error;
    EXPECT_FALSE(store->top("b", 10, error));
    EXPECT_FALSE(store->healthy());
    server.start();
    EXPECT_TRUE(store->healthy()) << "a broken connection is opened again";
    EXPECT_EQ(store->add("b", "after", 3, error), AddResult::Stored) << error;
    auto rows = store->top("b", 10, error);
    ASSERT_TRUE(rows) << error;
    EXPECT_EQ(*rows, (std::vector<ScoreRow>{{"after", 3}, {"before", 1}}))
        << "nothing stored while it was away";
}

TEST(PostgresScoreStore, ANameOrAServerThatCannotBeUsedStopsTheStartWithThePasswordMasked) {
    testsupport::PostgresServer server;
    std::string error;
    // Connection refused: nothing listens on the port once the server is gone.
    const std::string port = std::to_string(server.port());
    server.kill();
    EXPECT_FALSE(openScoreStore("postgresql://tepora:Pass-word-1@127.0.0.1:" + port + "/tepora", {}, error));
    EXPECT_NE(error.find("cannot open score database postgresql://tepora:****@127.0.0.1"), std::string::npos)
        << error;
    EXPECT_EQ(error.find("Pass-word-1"), std::string::npos) << error;
    EXPECT_FALSE(
        openScoreStore("postgres://127.0.0.1:" + port + "/t?password=Pass-word-2&user=x", {}, error));
    EXPECT_EQ(error.find("Pass-word-2"), std::string::npos) << error;
}

// A database that cannot take writes is refused at the start, never served read-only.
TEST(ScoreDatabase, AFileOrFolderThatCannotBeWrittenStopsTheStart) {
    const testsupport::Account account = testsupport::unprivilegedAccount();
    enum class Lock { FileReadOnly, FolderReadOnly, FileImmutable };
    for (Lock lock : {Lock::FileReadOnly, Lock::FolderReadOnly, Lock::FileImmutable}) {
        std::string pattern = "/tmp/tepora-ro-XXXXXX";
        ASSERT_TRUE(::mkdtemp(pattern.data()));
        const std::filesystem::path folder = pattern;
        const std::filesystem::path file = folder / "scores.db";
        std::string error;
        {
            auto made = ScoreDatabase::open(file, {}, error);
            ASSERT_TRUE(made) << error;
            ASSERT_EQ(made->add("b", "Ann", 1, error), AddResult::Stored);
        }
        bool immutable = lock == Lock::FileImmutable;
        if (immutable &&
            (::geteuid() != 0 || std::system(("chattr +i " + file.string() + " 2>/dev/null").c_str()) != 0)) {
            std::filesystem::remove_all(folder);
            continue;  // needs root and a file system with the flag
        }
        // An immutable file keeps its owner; the immutable case runs as root anyway.
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            ASSERT_TRUE(::chown(entry.path().c_str(), account.uid, account.gid) == 0 || immutable) << entry.path();
        ASSERT_EQ(::chown(folder.c_str(), account.uid, account.gid), 0) << folder;
        if (lock == Lock::FileReadOnly) std::filesystem::permissions(file, std::filesystem::perms(0444));
        if (lock == Lock::FolderReadOnly) {
            std::filesystem::remove(folder / "scores.db-wal");
            std::filesystem::remove(folder / "scores.db-shm");
            std::filesystem::permissions(folder, std::filesystem::perms(0555));
        }
        // As the unprivileged account, which the permissions bind (root's writes would pass them).
        int code = testsupport::inChildAs(immutable ? testsupport::Account{0, 0} : account, [&file] {
            std::string why;
            auto store = ScoreDatabase::open(file, {}, why);
            if (store) return 1;
            return why.find("cannot open score database") != std::string::npos ? 0 : 2;
        });
        EXPECT_EQ(code, 0) << static_cast<int>(lock);
        if (immutable) {
            EXPECT_EQ(std::system(("chattr -i " + file.string()).c_str()), 0) << "the flag stays on " << file;
        }
        std::filesystem::permissions(folder, std::filesystem::perms(0755));
        std::filesystem::remove_all(folder);
    }
}

}  // namespace
}  // namespace scoreserver

namespace scoreserver {
namespace {

TEST(ScoreDatabase, ReadsAreAnsweredWhileACommitIsHeldUp) {
    testsupport::TempDir dir;
    const std::string file = (dir / "scores.db").string();
    std::string error;
    auto store = ScoreDatabase::open(file, {2, kDefaultMaxNamesPerBoard}, error);
    ASSERT_TRUE(store) << error;
    ASSERT_EQ(store->add("b", "Ann", 5, error), AddResult::Stored);
    // Another process holds the write lock: the service's next commit waits for it.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    std::atomic<bool> addDone{false};
    AddResult held = AddResult::Failed;
    std::thread writer([&] {
        std::string why;
        held = store->add("b", "Bob", 9, why);
        addDone = true;
    });
    // Give the add time to reach the lock (it waits there up to the 2 s busy time-out); the
    // lists are then read from their own connections meanwhile.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    for (int i = 0; i < 20; ++i) {
        auto rows = store->top("b", 10, error);
        ASSERT_TRUE(rows) << error;
        EXPECT_EQ(*rows, (std::vector<ScoreRow>{{"Ann", 5}}));
        EXPECT_TRUE(store->healthy());
    }
    EXPECT_FALSE(addDone) << "the add was to be still waiting for the other process";
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    writer.join();
    EXPECT_EQ(held, AddResult::Stored);
    EXPECT_EQ(store->top("b", 10, error)->size(), 2u);
}

}  // namespace
}  // namespace scoreserver
