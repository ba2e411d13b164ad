// The tests' own children (the game, programs run as another account) start however busy
// the test's other threads are: between fork and exec a child makes only system calls.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "e2e/DriverProcess.h"
#include "support/FileText.h"
#include "support/ForkAllocationTrap.h"
#include "support/TempDir.h"
#include "support/Unprivileged.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;
using testsupport::ForkAllocationTrap;

TEST(ChildProcesses, TheGameStartsWithoutAnAllocationBetweenForkAndExec) {
    if (!ForkAllocationTrap::available()) GTEST_SKIP() << "needs the sanitizer build's allocation hooks";
    ForkAllocationTrap trap;
    for (bool unprivileged : {false, true}) {
        SCOPED_TRACE(unprivileged ? "as user nobody" : "as this user");
        testsupport::TempDir dir;
        // User nobody reaches its copy of the game beside the data folder, and writes there.
        fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
        fs::create_directory(dir / "data");
        fs::permissions(dir / "data", fs::perms::all);
        DriverProcess game(dir / "data", 5, {}, unprivileged);
        EXPECT_EQ(game.send("fps 60")["ok"], true);
        EXPECT_EQ(game.finish(), 0) << game.errors();
    }
}

TEST(ChildProcesses, AProgramRunAsTheUnprivilegedAccountStartsWithoutAnAllocationBetweenForkAndExec) {
    if (!ForkAllocationTrap::available()) GTEST_SKIP() << "needs the sanitizer build's allocation hooks";
    ForkAllocationTrap trap;
    testsupport::TempDir dir;
    const std::string log = (dir / "log.txt").string();
    EXPECT_EQ(testsupport::runAs(testsupport::unprivilegedAccount(), {"/bin/true"}, log), 0)
        << testsupport::readFile(log);
}

}  // namespace
}  // namespace e2e
