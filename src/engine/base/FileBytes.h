#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace engine {

// The whole content of a regular file; none when it is missing, not a regular file or unreadable.
std::optional<std::vector<std::uint8_t>> readFileBytes(const std::filesystem::path& file);
// The content of a regular file of at most maxBytes, as FileOps::read.
std::optional<std::vector<std::uint8_t>> readFileBytes(const std::filesystem::path& file, std::size_t maxBytes,
                                                       bool* tooLarge);

}  // namespace engine
