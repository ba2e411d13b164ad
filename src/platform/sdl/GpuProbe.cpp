#include "platform/sdl/GpuProbe.h"

#include <string>
#include <system_error>

namespace platform::sdl {

namespace {
// True when dir holds an entry whose name starts with prefix.
bool hasEntry(const std::filesystem::path& dir, const std::string& prefix) {
    std::error_code ec;
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().filename().string().rfind(prefix, 0) == 0) return true;
    return false;
}
}  // namespace

bool hasGpuDevice(const std::filesystem::path& devDir) {
    return hasEntry(devDir / "dri", "renderD") || hasEntry(devDir / "dri", "card") ||
           hasEntry(devDir, "nvidia");
}

}  // namespace platform::sdl
