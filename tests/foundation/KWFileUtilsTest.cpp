/*
 * Checks KWFileUtils, which reads and saves text files in the engine's data folder and records the
 * MD5 of a saved file in the settings store under the file's name. A later save compares that
 * record with the file on disk to decide whether the copy is intact and may stay. The fixture's
 * helpers move raw bytes past KWFileUtils, so a test can prepare a file or see exactly what was
 * written. Counts of log lines show which steps a call went through.
 */
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/base/Md5.h"
#include "foundation/KWFileUtils.h"

namespace fs = std::filesystem;
using engine::LogLevel;

class KWFileUtilsTest : public EngineFixture {
protected:
    // Asks the current engine on each call, because restart() replaces it.
    fs::path dataDir() const { return eng->device().dataDir; }

    // Binary mode keeps line breaks as given. The stream is a temporary, so the file is closed
    // before the next statement reads it.
    void writeRaw(const std::string& name, const std::string& bytes) const {
        std::ofstream(dataDir() / name, std::ios::binary) << bytes;
    }
    // A missing file reads as an empty text here.
    std::string readRaw(const std::string& name) const {
        std::ifstream in(dataDir() / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    std::string md5Of(const std::string& bytes) const {
        return engine::md5Hex({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
    }
};

TEST_F(KWFileUtilsTest, PathsAndUrls) {
    const std::string dataPath = dataDir().string(), assets = eng->device().assetsDir.string();
    EXPECT_EQ(KWFileUtils::GetFileExPath("pconfig.json"), dataPath + "/pconfig.json");
    EXPECT_EQ(KWFileUtils::GetFileExWWWReadPath(), "file://" + dataPath + "/");
    // Assets get the jar form that Android uses for files inside an app package, while data files
    // get a plain file address.
    EXPECT_EQ(KWFileUtils::GetFileWWWReadPath("logo.png"), "jar:file://" + assets + "!/assets/logo.png");
}

TEST_F(KWFileUtilsTest, ReadRemovesLineBreaksAndTheByteOrderMark) {
    struct Case {
        const char* bytes;
        const char* text;
    };
    // Line breaks are removed and not replaced by spaces. A file that is empty or holds only
    // breaks still gives an empty text, not nullopt.
    const Case cases[] = {
        {"{\"a\":\n1}", "{\"a\":1}"},
        {"a\r\nb\rc\n", "abc"},
        {"\xEF\xBB\xBFhi\n", "hi"},
        {"x\xEF\xBB\xBFy", "x\xEF\xBB\xBFy"},  // only a leading mark is one
        {"\xC3\xA9t\xC3\xA9", "\xC3\xA9t\xC3\xA9"},
        {"", ""},
        {"\n\r\n", ""},
    };
    for (const Case& c : cases) {
        writeRaw("f.txt", c.bytes);
        EXPECT_EQ(KWFileUtils::ReadFromFile("f.txt"), std::string(c.text)) << c.bytes;
    }
    // One line for each of the seven reads.
    EXPECT_EQ(log.count(LogLevel::Info, "filepath: " + (dataDir() / "f.txt").string()), 7);
}

TEST_F(KWFileUtilsTest, ReadOfAMissingFileOrAForeignPathIsNone) {
    EXPECT_EQ(KWFileUtils::ReadFromFile("nothing.json"), std::nullopt);
    // This file really exists beside the data folder, so the nullopt for "../outside.txt" comes
    // from refusing the path, not from a missing file.
    std::ofstream(data.path() / "outside.txt") << "secret";
    for (const char* name : {"../outside.txt", "", "..", "ImageCache/x"})
        EXPECT_EQ(KWFileUtils::ReadFromFile(name), std::nullopt) << name;
    fs::create_directories(dataDir() / "folder");
    EXPECT_EQ(KWFileUtils::ReadFromFile("folder"), std::nullopt);
}

TEST_F(KWFileUtilsTest, SaveWritesUtf8WithoutMarkAndStoresTheChecksum) {
    const std::string content = "{\"name\":\"caf\xC3\xA9\"}";
    KWFileUtils::SaveToFile(content, "pconfig.json", false);  // no file before
    EXPECT_EQ(readRaw("pconfig.json"), content);
    EXPECT_EQ(eng->store().getString("pconfig.json"), md5Of(content));
    EXPECT_EQ(log.count(LogLevel::Info, "override config file"), 1);
    // The temporary file next to the target must be gone once the save is done.
    EXPECT_FALSE(fs::exists(dataDir() / "pconfig.json.tmp"));
    restart();  // the record outlives the run
    EXPECT_EQ(eng->store().getString("pconfig.json"), md5Of(content));
}

TEST_F(KWFileUtilsTest, SaveOverridesOrKeepsTheFileByOverrideAndRecord) {
    struct Case {
        const char* what;
        bool overRide;
        bool recordMatches;
        bool rewritten;
    };
    // The file is rewritten when the override is asked for or when the record does not match; only
    // an intact copy without override stays.
    const Case cases[] = {
        {"intact copy stays", false, true, false},
        {"changed record", false, false, true},
        {"override with matching record", true, true, true},
        {"override with changed record", true, false, true},
    };
    // The old text ends in a line break, so the record matches only if the checksum covers the raw
    // bytes and not the text that ReadFromFile would return.
    const std::string old = "old\n", fresh = "new";
    for (const Case& c : cases) {
        writeRaw("pconfigIcon.json", old);
        eng->store().setString("pconfigIcon.json", c.recordMatches ? md5Of(old) : "0123");
        // Each round counts only the lines of its own save.
        log.clear();

        KWFileUtils::SaveToFile(fresh, "pconfigIcon.json", c.overRide);

        EXPECT_EQ(readRaw("pconfigIcon.json"), c.rewritten ? fresh : old) << c.what;
        EXPECT_EQ(eng->store().getString("pconfigIcon.json"), md5Of(c.rewritten ? fresh : old)) << c.what;
        EXPECT_EQ(log.count(LogLevel::Info, "override config file"), c.rewritten ? 1 : 0) << c.what;
        // The check of an existing file is logged only when the record is consulted.
        const int checks = c.overRide ? 0 : 1;
        // For example, a changed record without override gives two lines, one for checking the old
        // file and one for the new file; with override only the second remains.
        EXPECT_EQ(log.count(LogLevel::Info, "md5code:"), checks + (c.rewritten ? 1 : 0)) << c.what;
        if (!c.rewritten) {
            EXPECT_EQ(log.lines().size(), 1u) << "only the checksum line";
        }
    }
}

TEST_F(KWFileUtilsTest, SaveRefusesForeignPathsAndKeepsTheOldFileWhenWritingFails) {
    EXPECT_THROW(KWFileUtils::SaveToFile("x", "../escape.json", true), std::runtime_error);
    EXPECT_FALSE(fs::exists(data.path() / "escape.json"));

    // A folder in the way of the temporary file makes the write fail.
    writeRaw("pconfig.json", "kept");
    eng->store().setString("pconfig.json", md5Of("kept"));
    fs::create_directories(dataDir() / "pconfig.json.tmp");
    EXPECT_THROW(KWFileUtils::SaveToFile("new", "pconfig.json", true), std::runtime_error);
    // File and record stay old together. Had the record alone changed, the next save would take
    // the kept file for a damaged one.
    EXPECT_EQ(readRaw("pconfig.json"), "kept");
    EXPECT_EQ(eng->store().getString("pconfig.json"), md5Of("kept"));
}

TEST_F(KWFileUtilsTest, Md5OfFilesAndItsFailure) {
    writeRaw("empty", "");
    writeRaw("abc", "abc");
    const std::string emptyPath = (dataDir() / "empty").string();
    EXPECT_EQ(KWFileUtils::GetFileMd5(emptyPath), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(KWFileUtils::GetFileMd5((dataDir() / "abc").string()), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(log.count(LogLevel::Info, "md5code:" + emptyPath + "=d41d8cd98f00b204e9800998ecf8427e"), 1);

    try {
        KWFileUtils::GetFileMd5((dataDir() / "missing").string());
        FAIL() << "no error raised";
    } catch (const std::runtime_error& e) {
        // rfind from position 0 with the result 0 means "starts with". The next check requires
        // that a reason follows the prefix.
        EXPECT_EQ(std::string(e.what()).rfind("md5file() fail, error:", 0), 0u) << e.what();
        EXPECT_GT(std::string(e.what()).size(), std::string("md5file() fail, error:").size());
    }
}

TEST_F(KWFileUtilsTest, Md5FailureOfTheExistingFilePassesThroughSave) {
    fs::create_directories(dataDir() / "pconfig.json");  // a folder cannot be hashed
    // Without override the existing path is hashed first, and that error reaches the caller
    // instead of counting as a mismatch.
    EXPECT_THROW(KWFileUtils::SaveToFile("x", "pconfig.json", false), std::runtime_error);
    EXPECT_FALSE(eng->store().hasKey("pconfig.json"));
}
