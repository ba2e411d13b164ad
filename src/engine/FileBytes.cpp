/*
 * Passes whole-file reads to the file operations in use.
 */
#include "engine/FileBytes.h"

#include "engine/FileOps.h"

namespace engine {

std::optional<std::vector<std::uint8_t>> readFileBytes(const std::filesystem::path& file) {
    return fileOps().read(file);
}

}  // namespace engine
