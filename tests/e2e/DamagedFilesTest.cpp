// The game's own files, damaged between runs: the game still starts, says
// what it found, and keeps every damaged copy for a look later.
#include <algorithm>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "e2e/DriverProcess.h"
#include "e2e/Player.h"
#include "support/TempDir.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

// Counts only what has been read into the transcript, so a total over the whole run needs finish()
// first. The is_object() test must come first: value() throws on anything but an object, and an
// unparsable line is stored as a discarded value.
int errorLines(const DriverProcess& game, const std::string& part) {
    int n = 0;
    for (const auto& line : game.transcript())
        if (line.is_object() && line.value("log", "") == "error" && line.value("msg", "").find(part) != std::string::npos)
            ++n;
    return n;
}

// The temporary stream closes at the end of the statement, so the bytes are on disk before a game
// starts. It makes no folders; the parent must exist.
void write(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

// A missing file reads as an empty string, with no error of its own.
std::string read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(DamagedFiles, UnreadableScoreFilesAreEachKeptAsideAndTheGameStarts) {
    testsupport::TempDir dir;
    const fs::path data = dir / "data";
    const fs::path scores = data / "gameservices_scores.json";
    struct Damage {
        const char* what;
        std::function<void()> make;
    };
    // The order fixes the suffixes checked at the end: the folder becomes corrupt-1, the large
    // score corrupt-2, the broken text corrupt-3. 4294967296 is 2^32, one more than 32 bits can
    // hold.
    const Damage damages[] = {
        {"a folder", [&] { fs::create_directories(scores / "inside"); }},
        {"a score past 32 bits", [&] { write(scores, R"({"TPR4H8S2C6Q1L9B3K7":[12,4294967296]})"); }},
        {"no JSON", [&] { write(scores, "{ not json"); }},
    };
    fs::create_directories(data);
    int kept = 0;
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.what);
        d.make();
        // Built inside the loop, so this process has ended before the next damage is made in the
        // same folder.
        DriverProcess game(data, 5);
        Player(game).reachHome();
        // finish() also drains the remaining output, which makes the count on the next line
        // complete.
        EXPECT_EQ(game.finish(), 0);
        EXPECT_EQ(errorLines(game, "gameservices_scores.json"), 1);
        ++kept;
        EXPECT_TRUE(fs::exists(data / ("gameservices_scores.json.corrupt-" + std::to_string(kept))));
        EXPECT_FALSE(fs::exists(scores)) << "the damaged file is out of the way";
    }
    // Every kept copy is still the one it was.
    EXPECT_TRUE(fs::is_directory(data / "gameservices_scores.json.corrupt-1" / "inside"));
    EXPECT_EQ(read(data / "gameservices_scores.json.corrupt-2"), R"({"TPR4H8S2C6Q1L9B3K7":[12,4294967296]})");
    EXPECT_EQ(read(data / "gameservices_scores.json.corrupt-3"), "{ not json");
}

// 4096 times 'Z' lacks the header that SQLite expects at the start of a database, so the file
// cannot be opened as a store.
TEST(DamagedFiles, ACorruptStoreIsReportedInTheGamesOutput) {
    testsupport::TempDir dir;
    const fs::path data = dir / "data";
    fs::create_directories(data);
    write(data / "settings.db", std::string(4096, 'Z'));
    DriverProcess game(data, 5);
    Player(game).reachHome();
    EXPECT_EQ(game.finish(), 0);
    EXPECT_EQ(errorLines(game, "settings.db.corrupt-1"), 1);
    EXPECT_EQ(read(data / "settings.db.corrupt-1"), std::string(4096, 'Z'));
}

// As errorLines(), for the warning level.
int warningLines(const DriverProcess& game, const std::string& part) {
    int n = 0;
    for (const auto& line : game.transcript())
        if (line.is_object() && line.value("log", "") == "warning" &&
            line.value("msg", "").find(part) != std::string::npos)
            ++n;
    return n;
}

TEST(DamagedFiles, AStoreInAReadOnlyFolderIsLoadedAndChangesStayInMemory) {
    testsupport::TempDir dir;
    const fs::path data = dir / "data";
    {
        DriverProcess game(data, 5);
        Player player(game);
        player.reachHome();
        player.play(true);
        player.waitForLevel();
        player.pour({1, 1});
        EXPECT_EQ(game.finish(), 0);
    }
    // Taken after the first game has exited, so nothing writes to the file any more.
    const std::string before = read(data / "settings.db");
    // The execute bit for others lets user nobody pass through the parent folder to reach data.
    fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    // Read and execute without write: files can be listed and opened, but none can be created,
    // renamed or deleted here.
    fs::permissions(data, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                              fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    {
        // The last argument matters when the tests run as root, for whom permission bits do not
        // hold.
        DriverProcess game(data, 6, {}, true);
        Player player(game);
        player.reachHome();
        EXPECT_EQ(game.state()["highestLevelReached"], 1) << "the records are there";
        EXPECT_EQ(warningLines(game, "will not be kept"), 1);
        EXPECT_EQ(errorLines(game, "Settings store"), 0);
        game.send("click buttonSound");
        // A fresh store has 1 here; the click switches it to 0.
        EXPECT_EQ(game.store()["soundState"], 0) << "a change holds for the run";
        game.send("click buttonPlay");
        EXPECT_FALSE(game.object("tutorialPanel")["active"]) << "not a first launch";
        EXPECT_EQ(game.finish(), 0);
    }
    // Write access comes back so that the folder's contents can be deleted again.
    fs::permissions(data, fs::perms::owner_all);
    // The comparison is byte for byte, so the sound change of the second run would show up here.
    EXPECT_EQ(read(data / "settings.db"), before) << "the file is left as it was";
    EXPECT_FALSE(fs::exists(data / "settings.db.corrupt-1"));
}

TEST(DamagedFiles, AStoreWithAForeignTableIsKeptAsideAndAFreshOneStarts) {
    testsupport::TempDir dir;
    const fs::path data = dir / "data";
    fs::create_directories(data);
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((data / "settings.db").c_str(), &db), SQLITE_OK);
        // A valid database whose table has the name settings but a single column, so it is the
        // layout that fails and not the file format.
        EXPECT_EQ(sqlite3_exec(db, "CREATE TABLE settings(key TEXT); INSERT INTO settings VALUES ('x')", nullptr,
                               nullptr, nullptr),
                  SQLITE_OK);
        // Closed before the game starts, so that no handle of the test is open on the file.
        sqlite3_close(db);
    }
    // Run 0 meets the foreign table and logs one error; run 1 opens the store that run 0 created
    // and logs none.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        DriverProcess game(data, 5);
        Player(game).reachHome();
        EXPECT_EQ(game.store()["soundState"], 1);
        EXPECT_EQ(game.finish(), 0);
        EXPECT_EQ(errorLines(game, "unexpected layout"), run == 0 ? 1 : 0);
    }
    EXPECT_TRUE(fs::exists(data / "settings.db.corrupt-1"));
    EXPECT_FALSE(fs::exists(data / "settings.db.corrupt-2")) << "the fresh store is kept on the next run";
}

}  // namespace
}  // namespace e2e
