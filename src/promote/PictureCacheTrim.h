#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>

namespace promote {

// Most files the picture cache keeps.
inline constexpr std::size_t kCacheMaxFiles = 32;
// Most bytes the picture cache keeps (a picture is at most 8 MiB).
inline constexpr std::uintmax_t kCacheMaxBytes = std::uintmax_t{64} << 20;

// Removes the least recently used files of the cache folder (oldest modification
// time first: a read marks a file as used) until at most maxFiles files and
// maxBytes bytes remain. Each removal is logged.
void trimPictureCache(const std::filesystem::path& folder, std::size_t maxFiles = kCacheMaxFiles,
                      std::uintmax_t maxBytes = kCacheMaxBytes);

}  // namespace promote
