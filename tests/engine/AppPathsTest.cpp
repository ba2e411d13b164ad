/*
 * Checks where the game looks for its data and assets by comparing the engine's path functions
 * with expected folders. The data folder cases change the process environment through a scoped
 * guard, and the asset cases build real folders in a temporary directory.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/base/AppPaths.h"
#include "support/TempDir.h"

namespace {

// Sets or clears an environment variable for one scope.
class EnvOverride {
public:
    EnvOverride(const char* name, std::optional<std::string> value) : name_(name) {
        // The old value is copied into a string at once, because setenv may invalidate the pointer
        // from getenv.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) {
            ::setenv(name, value->c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~EnvOverride() {
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }
    EnvOverride(const EnvOverride&) = delete;
    EnvOverride& operator=(const EnvOverride&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the guard; the tests pass string
    // literals.
    const char* name_;
    std::optional<std::string> old_;
};

}  // namespace

TEST(AppPaths, DataDirFollowsXdgRules) {
    struct Case {
        std::optional<std::string> xdg;
        std::string expected;
    };
    // Only an absolute XDG_DATA_HOME counts; a relative, empty or unset one falls back to the
    // folder under HOME.
    const Case cases[] = {
        {"/srv/xdg", "/srv/xdg/pourgame"},
        {"relative/xdg", "/home/player/.local/share/pourgame"},
        {"", "/home/player/.local/share/pourgame"},
        {std::nullopt, "/home/player/.local/share/pourgame"},
    };
    EnvOverride home("HOME", "/home/player");
    for (const Case& c : cases) {
        EnvOverride xdg("XDG_DATA_HOME", c.xdg);
        EXPECT_EQ(engine::defaultDataDir("pourgame"), std::filesystem::path(c.expected)) << c.xdg.value_or("(unset)");
    }
}

TEST(AppPaths, ExecutableDirHoldsTheRunningProgram) {
    EXPECT_TRUE(std::filesystem::exists(engine::executableDir() / "test_engine"));
}

TEST(AppPaths, AssetsAreFoundBesideTheProgramOrInItsInstalledShareFolder) {
    testsupport::TempDir root;
    const auto bin = root / "bin";
    std::filesystem::create_directories(bin);
    std::filesystem::create_directories(root / "share" / "pourgame" / "assets");
    EXPECT_EQ(engine::installedAssetsDir("pourgame", bin), root / "share" / "pourgame" / "assets");
    // The share folder still exists, so this shows that assets beside the program win.
    std::filesystem::create_directories(bin / "assets");
    EXPECT_EQ(engine::installedAssetsDir("pourgame", bin), bin / "assets");
}
