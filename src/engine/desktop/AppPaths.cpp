/*
 * Works out where the desktop build keeps its data and finds its assets, from environment
 * variables, the user database and the location of the running program. The paths are only
 * computed here; no folder is created.
 */
#include "engine/base/AppPaths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

namespace {

// An empty HOME counts as unset; the password entry comes next, and the current folder is the last
// resort.
fs::path homeDir() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return fs::current_path();
}

}  // namespace

// The XDG rules ignore a relative XDG_DATA_HOME.
fs::path defaultDataDir(std::string_view appId) {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg && fs::path(xdg).is_absolute()) return fs::path(xdg) / appId;
    return homeDir() / ".local" / "share" / appId;
}

fs::path executableDir() {
    std::error_code ec;
    // On Linux this link names the running binary; the error_code form reports failure without
    // throwing.
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::current_path() : exe.parent_path();
}

fs::path installedAssetsDir(std::string_view appId) { return installedAssetsDir(appId, executableDir()); }

fs::path installedAssetsDir(std::string_view appId, const fs::path& exeDir) {
    std::error_code ec;
    fs::path beside = exeDir / "assets";
    if (fs::is_directory(beside, ec)) return beside;
    // An installed app: <prefix>/bin/<app> with <prefix>/share/<app>/assets.
    if (fs::path shared = exeDir.parent_path() / "share" / appId / "assets"; fs::is_directory(shared, ec))
        return shared;
    // With neither folder present the path beside the program is returned all the same, so the
    // result need not exist.
    return beside;
}

}  // namespace engine
