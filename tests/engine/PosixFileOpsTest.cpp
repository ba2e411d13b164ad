/*
 * Runs the file operations against real files in temporary folders and checks both the results and
 * what is left on disk. Replacing a file goes through a neighbour with ".tmp" added to its name,
 * which is renamed over the target, and the tests cover a failure at either step. Reads give an
 * optional, so a missing file and an empty one stay apart. The last test swaps the process-wide
 * operations and has to put the default back.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/base/FileOps.h"
#include "engine/base/PosixFileOps.h"
#include "support/FileText.h"
#include "support/TempDir.h"

using engine::PosixFileOps;
using testsupport::TempDir;

using testsupport::readFile;
using testsupport::writeFile;

namespace {


}  // namespace

TEST(PosixFileOps, CreatesNestedFoldersAndAcceptsExistingOnes) {
    TempDir dir;
    PosixFileOps files;
    EXPECT_TRUE(files.createDirectories(dir / "a" / "b" / "c"));
    EXPECT_TRUE(files.isDirectory(dir / "a" / "b" / "c"));
    EXPECT_TRUE(files.createDirectories(dir / "a" / "b"));
    // The empty last part makes the path end in a separator, which must still count as the
    // existing folder.
    EXPECT_TRUE(files.createDirectories(dir / "a" / "b" / "c" / ""));

    // The temporary stream is closed at the end of the statement, so the file exists before the
    // next call.
    std::ofstream(dir / "plain") << "x";
    std::string error;
    EXPECT_FALSE(files.createDirectories(dir / "plain" / "sub", &error)) << "a file is in the way";
    EXPECT_NE(error.find("plain"), std::string::npos) << error;
}

TEST(PosixFileOps, WriteReplacingSwapsTheWholeFile) {
    TempDir dir;
    PosixFileOps files;
    const auto file = dir / "cache.txt";
    // The first text is the longer one, so overwriting in place without cutting the file would
    // leave a tail after "second".
    ASSERT_TRUE(files.writeReplacing(file, engine::textBytes("first, longer content")));
    ASSERT_TRUE(files.writeReplacing(file, engine::textBytes("second")));
    EXPECT_EQ(readFile(file), "second");
    EXPECT_FALSE(files.exists(dir / "cache.txt.tmp"));
    EXPECT_EQ(files.read(file), std::vector<std::uint8_t>({'s', 'e', 'c', 'o', 'n', 'd'}));
}

TEST(PosixFileOps, AFailedReplaceLeavesTheOldFileWhole) {
    TempDir dir;
    PosixFileOps files;
    // A folder where the file should be: the temporary file is written, the rename fails.
    files.createDirectories(dir / "taken" / "inner");
    std::string error;
    EXPECT_FALSE(files.writeReplacing(dir / "taken", engine::textBytes("new"), &error));
    EXPECT_NE(error.find("cannot replace"), std::string::npos) << error;
    EXPECT_TRUE(files.isDirectory(dir / "taken" / "inner"));
    EXPECT_FALSE(files.exists(dir / "taken.tmp")) << "no temporary file is left behind";

    // Here the temporary file itself can't be created, as its folder is missing, so the message is
    // "cannot write" and not "cannot replace".
    EXPECT_FALSE(files.writeReplacing(dir / "no-folder" / "file", engine::textBytes("x"), &error));
    EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
}

TEST(PosixFileOps, ReadsOnlyRegularFiles) {
    TempDir dir;
    PosixFileOps files;
    EXPECT_FALSE(files.read(dir / "absent"));
    EXPECT_FALSE(files.read(dir.path())) << "a folder has no content";
    std::ofstream(dir / "empty").close();
    // An empty file gives an empty vector, not an empty optional: the read succeeded.
    EXPECT_EQ(files.read(dir / "empty"), std::vector<std::uint8_t>{});
    EXPECT_TRUE(files.remove(dir / "empty"));
    EXPECT_TRUE(files.remove(dir / "empty")) << "already gone counts";
    EXPECT_FALSE(files.exists(dir / "empty"));
}

TEST(PosixFileOps, ALimitedReadRefusesLongerFilesBeforeReadingThem) {
    TempDir dir;
    PosixFileOps files;
    std::ofstream(dir / "ten") << "0123456789";
    // A sparse file of 1 GiB takes no disk; read whole, it would take 1 GiB of memory.
    std::filesystem::resize_file((std::ofstream(dir / "sparse"), dir / "sparse"), std::uintmax_t{1} << 30);
    struct Case {
        std::filesystem::path file;
        std::size_t limit;
        bool fits;
    };
    // /proc reports a size of 0 for its files, so only the read itself can find them too long.
    for (const Case& c : {Case{dir / "ten", 10, true}, Case{dir / "ten", 9, false},
                          Case{dir / "sparse", std::size_t{1} << 20, false},
                          Case{"/proc/self/maps", 16, false}}) {
        // Starts at the opposite of the expected answer, so the check below fails unless read()
        // sets the flag itself, to false as well as to true.
        bool tooLarge = !c.fits;
        const auto bytes = files.read(c.file, c.limit, &tooLarge);
        EXPECT_EQ(bytes.has_value(), c.fits) << c.file << " " << c.limit;
        EXPECT_EQ(tooLarge, !c.fits) << c.file << " " << c.limit;
    }
    // Set to true beforehand for the same reason: a missing file must clear it.
    bool tooLarge = true;
    EXPECT_FALSE(files.read(dir / "absent", 10, &tooLarge));
    EXPECT_FALSE(tooLarge) << "missing is not too large";
}

TEST(FileOps, APlatformCanInstallItsOwnOperations) {
    struct Refusing : PosixFileOps {
        bool exists(const std::filesystem::path&) override { return false; }
    } refusing;
    TempDir dir;
    // Shows that the default finds the folder, so the false that follows can only come from the
    // override.
    EXPECT_TRUE(engine::fileOps().exists(dir.path()));
    engine::setFileOps(&refusing);
    EXPECT_FALSE(engine::fileOps().exists(dir.path()));
    // Null brings the default back. It must happen before `refusing` goes out of scope, as
    // setFileOps() was given its address and other tests in the process use fileOps() too.
    engine::setFileOps(nullptr);
    EXPECT_TRUE(engine::fileOps().exists(dir.path()));
}
