/*
 * Checks how engine::SettingsStore keeps integers and texts in an SQLite file named settings.db,
 * and what it does when that file or its folder cannot be used. Most tests work in a TempDir: they
 * open a store, write, let it go and open the same folder again, so the second store can know only
 * what reached the disk. RawDb reads or disturbs the file from outside the store, and LogCapture
 * counts the lines that report trouble. Tests that need no file use inMemory().
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <thread>
#include <type_traits>
#include <variant>

#include "engine/store/SettingsStore.h"
#include "support/FileText.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using engine::LogLevel;
using engine::SettingsStore;
using engine::SettingsValue;
using testsupport::LogCapture;
using testsupport::TempDir;

using testsupport::readFile;
using testsupport::writeFile;

namespace {



// A second, independent connection to the file, as another process would see it.
class RawDb {
public:
    // sqlite3_open creates a missing file, which the key index test relies on to build its own
    // database from nothing.
    explicit RawDb(const std::filesystem::path& file) { sqlite3_open(file.c_str(), &db_); }
    ~RawDb() { sqlite3_close(db_); }
    // Two copies would close the same handle twice.
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;

    bool exec(const std::string& sql) {
        return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    }

    std::string scalar(const std::string& sql) {
        sqlite3_stmt* st = nullptr;
        std::string out = "<none>";
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW) {
            const unsigned char* t = sqlite3_column_text(st, 0);
            out = t ? reinterpret_cast<const char*>(t) : "<null>";
        }
        // The column text belongs to the statement, so it has to be copied into out before this
        // call. After a failed prepare st is still null, and finalizing null does nothing.
        sqlite3_finalize(st);
        return out;
    }

private:
    sqlite3* db_ = nullptr;
};

}  // namespace

TEST(SettingsStore, ValuesSurviveReopeningTheFile) {
    TempDir dir;
    {
        auto store = SettingsStore::open(dir.path());
        ASSERT_TRUE(store->persistent());
        store->setInt("highestLevel", 12);
        // The smallest int, written as a subtraction because 2147483648 does not fit an int before
        // the minus sign is applied.
        store->setInt("negative", -2147483647 - 1);
        store->setString("PLAYER_NAME", "Ann \xc3\xa9");
        store->setString("empty", "");
    }
    auto store = SettingsStore::open(dir.path());
    EXPECT_EQ(store->getInt("highestLevel"), 12);
    EXPECT_EQ(store->getInt("negative"), -2147483647 - 1);
    EXPECT_EQ(store->getString("PLAYER_NAME"), "Ann \xc3\xa9");
    EXPECT_TRUE(store->hasKey("empty"));
    // A stored empty text counts as a value, so the fallback is not used; only a missing key
    // yields it.
    EXPECT_EQ(store->getString("empty", "fallback"), "");
    EXPECT_FALSE(store->hasKey("never"));
    EXPECT_EQ(store->getInt("never", 7), 7);
}

TEST(SettingsStore, EachSetIsCommittedBeforeItReturns) {
    TempDir dir;
    auto store = SettingsStore::open(dir.path());
    store->setInt("score", 41);
    store->setInt("score", 42);
    store->setString("name", "Bob");

    // The store is still open here, so the rows cannot owe their place on disk to save() or to the
    // destructor.
    RawDb other(dir / "settings.db");
    // Write-ahead mode is recorded in the file itself, so a second connection reports it too.
    EXPECT_EQ(other.scalar("PRAGMA journal_mode"), "wal");
    EXPECT_EQ(other.scalar("SELECT value FROM settings WHERE key = 'score'"), "42");
    EXPECT_EQ(other.scalar("SELECT typeof(value) FROM settings WHERE key = 'score'"), "integer");
    EXPECT_EQ(other.scalar("SELECT typeof(value) FROM settings WHERE key = 'name'"), "text");
}

TEST(SettingsStore, LastSetDecidesTheTypeOfAKey) {
    struct Case {
        const char* name;
        bool textLast;
    };
    for (const Case& c : {Case{"int then text", true}, Case{"text then int", false}}) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        {
            auto store = SettingsStore::open(dir.path());
            if (c.textLast) {
                store->setInt("k", 5);
                store->setString("k", "5");
            } else {
                store->setString("k", "5");
                store->setInt("k", 5);
            }
        }
        auto store = SettingsStore::open(dir.path());
        // A value of the other type is not converted: after the text "5" was set last, getInt
        // gives the caller's -1, although the text reads as a number.
        EXPECT_EQ(store->getInt("k", -1), c.textLast ? -1 : 5);
        EXPECT_EQ(store->getString("k", "def"), c.textLast ? "5" : "def");
    }
}

TEST(SettingsStore, KeysAreDataNotSql) {
    TempDir dir;
    // Pasted into a statement's text, this key would close the literal and drop the table. Reading
    // "other" back shows that the table is still there.
    const std::string key = "x'); DROP TABLE settings; --";
    {
        auto store = SettingsStore::open(dir.path());
        store->setString(key, "it's \"quoted\"");
        store->setInt("other", 1);
    }
    auto store = SettingsStore::open(dir.path());
    EXPECT_EQ(store->getString(key), "it's \"quoted\"");
    EXPECT_EQ(store->getInt("other"), 1);
}

TEST(SettingsStore, EntriesListEveryKeySortedWithItsType) {
    auto store = SettingsStore::inMemory();
    store->setString("soundState", "on");
    store->setInt("HighScore", 900);
    store->setInt("a", 1);
    using Entry = std::pair<std::string, SettingsValue>;
    // The order goes by character code: "H" (72) comes before "a" (97), where an order blind to
    // case would put "a" first.
    std::vector<Entry> expected = {{"HighScore", 900}, {"a", 1}, {"soundState", std::string("on")}};
    EXPECT_EQ(store->entries(), expected);
}

// Another tab of the page stored a value: records keep the higher, the rest take the last write.
TEST(SettingsStore, AValueStoredElsewhereIsTakenRecordsNeverGoDown) {
    struct Case {
        const char* what;
        SettingsValue mine;
        SettingsValue theirs;
        bool keepHigher;
        SettingsValue after;
    };
    // With keepHigher, 9 survives an incoming 3; without it, 0 replaces 1. A text replaces an
    // integer even with the flag set.
    const Case cases[] = {
        {"a higher record", 3, 9, true, 9},
        {"a lower record", 9, 3, true, 9},
        {"a lower plain setting", 1, 0, false, 0},
        {"a text over an integer", 1, std::string("Kim"), true, std::string("Kim")},
    };
    for (const Case& c : cases) {
        auto store = SettingsStore::inMemory();
        // Picks the setter by the type the variant holds. The choice must be made at compile time,
        // because setInt cannot take a string.
        std::visit([&](const auto& v) {
            if constexpr (std::is_same_v<std::decay_t<decltype(v)>, int>) store->setInt("k", v);
            else store->setString("k", v);
        }, c.mine);
        store->takeOutsideValue("k", c.theirs, c.keepHigher);
        EXPECT_EQ(store->entries().front().second, c.after) << c.what;
    }
    auto fresh = SettingsStore::inMemory();
    fresh->takeOutsideValue("HighestScoreReached", 4, true);
    EXPECT_EQ(fresh->getInt("HighestScoreReached"), 4) << "a key this copy never had";
}

TEST(SettingsStore, CorruptFileIsKeptAsideAndAFreshStoreStarts) {
    TempDir dir;
    // One repeated byte lacks the header that every SQLite file starts with, so this cannot be
    // read as a database.
    const std::string garbage(4096, '\x5a');
    writeFile(dir / "settings.db", garbage);
    LogCapture log;

    auto store = SettingsStore::open(dir.path());

    EXPECT_TRUE(store->persistent());
    EXPECT_TRUE(store->entries().empty());
    EXPECT_EQ(log.count(LogLevel::Error, "settings.db.corrupt-1"), 1);
    EXPECT_EQ(readFile(dir / "settings.db.corrupt-1"), garbage);
    store->setInt("afterRecovery", 3);
    // Closes the store first, so the value read next has to come from the file.
    store.reset();
    EXPECT_EQ(SettingsStore::open(dir.path())->getInt("afterRecovery"), 3);
}

TEST(SettingsStore, ASecondCorruptionKeepsTheFirstCopy) {
    TempDir dir;
    writeFile(dir / "settings.db", "first garbage that is no database at all");
    SettingsStore::open(dir.path()).reset();
    // The open above moved the first garbage to corrupt-1 and left a new database in its place,
    // which makes room here for the second garbage.
    std::filesystem::remove(dir / "settings.db");
    writeFile(dir / "settings.db", "second garbage that is no database either");
    LogCapture log;

    auto store = SettingsStore::open(dir.path());

    EXPECT_EQ(log.count(LogLevel::Error, "settings.db.corrupt-2"), 1);
    EXPECT_EQ(readFile(dir / "settings.db.corrupt-1"), "first garbage that is no database at all");
    EXPECT_EQ(readFile(dir / "settings.db.corrupt-2"), "second garbage that is no database either");
}

TEST(SettingsStore, UnusableFolderFallsBackToMemory) {
    TempDir dir;
    // A plain file where a parent folder is needed makes it impossible to create the data folder,
    // whatever rights the test runs with.
    writeFile(dir / "plainfile", "x");
    LogCapture log;

    auto store = SettingsStore::open(dir / "plainfile" / "data");

    EXPECT_FALSE(store->persistent());
    EXPECT_GE(log.count(LogLevel::Error, "in memory"), 1);
    store->setInt("level", 4);
    store->setString("name", "Cy");
    // With no file behind the store, save() must still leave the values as they are.
    store->save();
    EXPECT_EQ(store->getInt("level"), 4);
    EXPECT_EQ(store->getString("name"), "Cy");
}

TEST(SettingsStore, MissingFolderIsCreated) {
    TempDir dir;
    auto store = SettingsStore::open(dir / "a" / "b");
    EXPECT_TRUE(store->persistent());
    store->setInt("k", 1);
    EXPECT_TRUE(std::filesystem::exists(dir / "a" / "b" / "settings.db"));
}

TEST(SettingsStore, FailedWriteKeepsTheValueAndSaveRetriesIt) {
    TempDir dir;
    auto store = SettingsStore::open(dir.path());
    store->setInt("score", 1);
    LogCapture log;
    {
        RawDb locker(dir / "settings.db");
        // Holds the write lock, so the store's next write cannot get through until the rollback.
        ASSERT_TRUE(locker.exec("BEGIN EXCLUSIVE"));
        store->setInt("score", 2);
        EXPECT_EQ(log.count(LogLevel::Error, "'score'"), 1);
        // The value in memory moves on to 2 even though the file still has 1.
        EXPECT_EQ(store->getInt("score"), 2);
        locker.exec("ROLLBACK");
    }
    // The lock is gone by now, so the write that failed can be repeated without another setInt.
    store->save();
    store.reset();
    EXPECT_EQ(SettingsStore::open(dir.path())->getInt("score"), 2);
}

TEST(SettingsStore, RowsOfForeignTypesAreSkippedWithAWarning) {
    TempDir dir;
    // The temporary store is closed at the end of this statement, before the other connection
    // writes.
    SettingsStore::open(dir.path())->setInt("good", 1);
    {
        RawDb other(dir / "settings.db");
        // The store takes only texts and integers that fit an int: 1.5 is a fraction, 9000000000
        // is above 2147483647 and the third is a blob. Each costs one warning, hence the 3 below.
        ASSERT_TRUE(
            other.exec("INSERT INTO settings VALUES ('real', 1.5), ('huge', 9000000000), ('blob', x'00')"));
    }
    LogCapture log;
    auto store = SettingsStore::open(dir.path());
    EXPECT_EQ(store->entries().size(), 1u);
    EXPECT_EQ(store->getInt("good"), 1);
    EXPECT_EQ(log.count(LogLevel::Warning), 3);
}

// A key changed in the table's row but not in its key index: a cheap page check passes
// such a file, and then every write to it fails. (Found by fuzzing the store's file.)
TEST(SettingsStore, FileWhoseKeyIndexNoLongerMatchesItsTableIsSetAside) {
    TempDir dir;
    {
        RawDb db(dir / "settings.db");
        // The page size only takes effect if it is set before the first table is made. With 512
        // bytes, page 2 spans the offsets 512 to 1023.
        ASSERT_TRUE(db.exec("PRAGMA page_size=512; CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, value);"
                            "INSERT INTO settings VALUES ('HighestScoreReached', 12), ('soundState', 1)"));
    }
    std::string bytes = readFile(dir / "settings.db");
    // Page 2 holds the table's rows, page 3 the key index.
    const auto inTable = bytes.find("HighestScoreReached", 512);
    // A hit below 1024 lies in the table's page; a later one would be the copy in the index.
    ASSERT_LT(inTable, 1024u);
    // "Xyzzy" is as long as "Highe", so nothing shifts and the page stays well formed. Only the
    // row and its index entry now disagree.
    bytes.replace(inTable, 5, "Xyzzy");
    writeFile(dir / "settings.db", bytes);
    {
        RawDb db(dir / "settings.db");
        // quick_check does not compare index entries with table rows, so a store that relied on it
        // alone would accept this file.
        ASSERT_EQ(db.scalar("PRAGMA quick_check"), "ok") << "the fixture passes the quick check";
    }
    LogCapture log;

    auto store = SettingsStore::open(dir.path());

    EXPECT_EQ(log.count(LogLevel::Error, "settings.db.corrupt-1"), 1);
    // Writes the very key whose index entry was wrong, the kind of write that fails on the damaged
    // file.
    store->setInt("HighestScoreReached", 42);
    store.reset();
    EXPECT_EQ(SettingsStore::open(dir.path())->getInt("HighestScoreReached"), 42);
    EXPECT_EQ(log.count(LogLevel::Error, "cannot write"), 0);
}
