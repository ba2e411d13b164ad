#include "engine/base/FileOps.h"

#include "engine/base/PosixFileOps.h"

namespace engine {

namespace {

FileOps* g_installed = nullptr;

}  // namespace

FileOps& fileOps() {
    static PosixFileOps posix;
    return g_installed ? *g_installed : posix;
}

void setFileOps(FileOps* ops) { g_installed = ops; }

std::span<const std::uint8_t> textBytes(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

}  // namespace engine
