#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <sys/wait.h>

#include "support/TempDir.h"

namespace {

std::string readAll(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

// Started from a console with no screen, the window game says so and stops
// before it opens the store, so the first launch's tutorial is still to come.
TEST(NoDisplay, TheWindowGameExitsWithOneAndPointsAtTheHeadlessGameBeforeTouchingTheStore) {
    testsupport::TempDir dir;
    const auto data = dir / "data";
    const auto err = dir / "stderr.txt";
    std::filesystem::create_directories(dir / "runtime");
    const std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER XDG_RUNTIME_DIR='" +
                            (dir / "runtime").string() + "' '" + std::getenv("TEPORA_BIN") + "' --data-dir '" +
                            data.string() + "' </dev/null >/dev/null 2>'" + err.string() + "'";
    const int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    const std::string text = readAll(err);
    EXPECT_NE(text.find("no display found"), std::string::npos) << text;
    EXPECT_NE(text.find("tepora --headless"), std::string::npos) << text;
    EXPECT_FALSE(std::filesystem::exists(data)) << "the store was opened";
}
