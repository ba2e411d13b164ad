#include "engine/base/AppPaths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

namespace {

fs::path homeDir() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return fs::current_path();
}

}  // namespace

// The XDG rules ignore a relative XDG_DATA_HOME.
fs::path defaultDataDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg && fs::path(xdg).is_absolute()) return fs::path(xdg) / "tepora";
    return homeDir() / ".local" / "share" / "tepora";
}

fs::path executableDir() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::current_path() : exe.parent_path();
}

fs::path installedAssetsDir() { return installedAssetsDir(executableDir()); }

fs::path installedAssetsDir(const fs::path& exeDir) {
    std::error_code ec;
    fs::path beside = exeDir / "assets";
    if (fs::is_directory(beside, ec)) return beside;
    // An installed game: <prefix>/bin/tepora with <prefix>/share/tepora/assets.
    if (fs::path shared = exeDir.parent_path() / "share" / "tepora" / "assets"; fs::is_directory(shared, ec))
        return shared;
#ifdef TEPORA_SOURCE_ASSETS_DIR
    if (fs::path source = TEPORA_SOURCE_ASSETS_DIR; fs::is_directory(source, ec)) return source;
#endif
    return beside;
}

}  // namespace engine
