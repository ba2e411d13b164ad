#include "engine/base/FileBytes.h"

#include "engine/base/FileOps.h"

namespace engine {

std::optional<std::vector<std::uint8_t>> readFileBytes(const std::filesystem::path& file) {
    return fileOps().read(file);
}

std::optional<std::vector<std::uint8_t>> readFileBytes(const std::filesystem::path& file, std::size_t maxBytes,
                                                       bool* tooLarge) {
    return fileOps().read(file, maxBytes, tooLarge);
}

}  // namespace engine
