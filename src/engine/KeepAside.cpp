/*
 * Moves a file out of the way by renaming it beside itself to the first free name ending in
 * ".corrupt-1", ".corrupt-2" and so on. The caller gets the new path, or nothing after an error
 * was logged.
 */
#include "engine/KeepAside.h"

#include <system_error>

#include "engine/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
constexpr int kMaxKeptCopies = 1000;
}

bool pathTaken(const fs::path& p) {
    // The entry itself is examined, not what a link points to, so a dangling link still occupies
    // its name.
    std::error_code ec;
    return fs::symlink_status(p, ec).type() != fs::file_type::not_found && !ec;
}

std::optional<fs::path> keepAside(const fs::path& file) {
    for (int n = 1; n <= kMaxKeptCopies; ++n) {
        fs::path aside = file;
        aside += ".corrupt-" + std::to_string(n);
        if (pathTaken(aside)) continue;
        std::error_code ec;
        fs::rename(file, aside, ec);
        if (ec) {
            Log::error("cannot move " + file.string() + " aside: " + ec.message());
            return std::nullopt;
        }
        return aside;
    }
    Log::error("no free name to move " + file.string() + " aside");
    return std::nullopt;
}

}  // namespace engine
