/*
 * Exercises the settings store through its JSON file: values are put, the file is opened again and
 * the two are compared. A file that can't be understood is renamed aside with a numbered suffix
 * and the store starts empty, while a place that can't be written gives no store at all.
 * LogCapture has to exist before the call whose messages are counted.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/store/SettingsFile.h"
#include "support/FileText.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using engine::LogLevel;
using engine::SettingsFile;
using engine::SettingsValue;
using testsupport::LogCapture;
using testsupport::TempDir;

using testsupport::readFile;
using testsupport::writeFile;

namespace {



}  // namespace

TEST(SettingsFile, ValuesOfBothKindsSurviveReopening) {
    TempDir dir;
    const auto file = dir / "settings.json";
    {
        auto store = SettingsFile::open(file);
        ASSERT_TRUE(store);
        EXPECT_TRUE(store->loadAll().empty());
        EXPECT_TRUE(store->put("level", 7));
        EXPECT_TRUE(store->put("name", std::string("Ana \"Wave\" \xC3\xA9")));
        // Replaces the 7 stored above with the smallest int. It is written as a subtraction
        // because 2147483648 does not fit an int literal.
        EXPECT_TRUE(store->put("level", -2147483647 - 1));
    }
    // The first store is gone by now, so these values can only come from the file.
    auto again = SettingsFile::open(file);
    ASSERT_TRUE(again);
    const std::map<std::string, SettingsValue> expected{{"level", -2147483647 - 1},
                                                        {"name", std::string("Ana \"Wave\" \xC3\xA9")}};
    EXPECT_EQ(again->loadAll(), expected);
    EXPECT_FALSE(std::filesystem::exists(dir / "settings.json.tmp")) << "the temporary file is renamed over";
}

TEST(SettingsFile, AnUnreadableFileIsKeptAsideAndAFreshOneStarts) {
    // In order: cut short, not an object, a fraction, 2 to the power 32 and so too big for an int,
    // a kind that is not supported, and bytes that are not JSON.
    const char* const unreadable[] = {"{\"level\": 3",           "[1, 2]",           "{\"level\": 1.5}",
                                      "{\"level\": 4294967296}", "{\"flag\": true}", "\xFF\xFE garbage"};
    for (const std::string content : unreadable) {
        // A new folder per case means the number of the kept file always starts at 1.
        TempDir dir;
        const auto file = dir / "settings.json";
        writeFile(file, content);
        LogCapture log;
        auto store = SettingsFile::open(file);
        ASSERT_TRUE(store) << content;
        EXPECT_TRUE(store->loadAll().empty()) << content;
        EXPECT_EQ(log.count(LogLevel::Error, "kept as"), 1) << content;
        EXPECT_EQ(readFile(dir / "settings.json.corrupt-1"), content) << "the old bytes are kept whole";
    }
}

TEST(SettingsFile, ASecondCorruptFileDoesNotReplaceTheFirstOneKeptAside) {
    TempDir dir;
    const auto file = dir / "settings.json";
    writeFile(dir / "settings.json.corrupt-1", "first");
    writeFile(file, "second");
    LogCapture log;
    ASSERT_TRUE(SettingsFile::open(file));
    EXPECT_EQ(readFile(dir / "settings.json.corrupt-1"), "first");
    EXPECT_EQ(readFile(dir / "settings.json.corrupt-2"), "second");
}

TEST(SettingsFile, AFailedWriteIsReportedAndLeavesTheStoredValues) {
    TempDir dir;
    const auto file = dir / "settings.json";
    auto store = SettingsFile::open(file);
    ASSERT_TRUE(store);
    ASSERT_TRUE(store->put("level", 5));
    LogCapture log;
    EXPECT_FALSE(store->put("name", std::string("\xFF not UTF-8"))) << "JSON cannot hold these bytes";
    EXPECT_EQ(log.count(LogLevel::Error, "not UTF-8"), 1);
    // The refused value must not stay in memory either, or the store would differ from its file.
    EXPECT_EQ(store->loadAll(), (std::map<std::string, SettingsValue>{{"level", 5}}));
    // Opening the file a second time compares what is on disk with what the first store holds.
    EXPECT_EQ(SettingsFile::open(file)->loadAll(), store->loadAll());
}

TEST(SettingsFile, NoFileWhereNoneCanBeWritten) {
    TempDir dir;
    LogCapture log;
    EXPECT_FALSE(SettingsFile::open(dir / "missing-folder" / "settings.json"));
    EXPECT_EQ(log.count(LogLevel::Error, "cannot write"), 1);
}
