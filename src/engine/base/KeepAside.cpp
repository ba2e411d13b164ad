#include "engine/base/KeepAside.h"

#include <string>

#include "engine/base/FileOps.h"
#include "engine/base/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
constexpr int kMaxKeptCopies = 1000;
}

bool pathTaken(const fs::path& p) { return fileOps().exists(p); }

std::optional<fs::path> keepAside(const fs::path& file) {
    for (int n = 1; n <= kMaxKeptCopies; ++n) {
        fs::path aside = file;
        aside += ".corrupt-" + std::to_string(n);
        if (pathTaken(aside)) continue;
        std::string error;
        if (!fileOps().rename(file, aside, &error)) {
            Log::error("cannot move " + file.string() + " aside: " + error);
            return std::nullopt;
        }
        return aside;
    }
    Log::error("no free name to move " + file.string() + " aside");
    return std::nullopt;
}

}  // namespace engine
