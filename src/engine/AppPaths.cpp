/*
 * Works out folders from the environment and the running process, going to a fallback when a
 * source is missing. Nothing is created here, so a returned folder may not exist yet.
 */
#include "engine/AppPaths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

namespace {

fs::path homeDir() {
    // An empty HOME counts as unset; the user database is asked next, the working folder last.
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

fs::path installedAssetsDir() {
    fs::path beside = executableDir() / "assets";
    std::error_code ec;
    if (fs::is_directory(beside, ec)) return beside;
#ifdef TEPORA_SOURCE_ASSETS_DIR
    if (fs::path source = TEPORA_SOURCE_ASSETS_DIR; fs::is_directory(source, ec)) return source;
#endif
    // No folder was found: the caller still gets the path beside the executable.
    return beside;
}

}  // namespace engine
