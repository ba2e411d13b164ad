#pragma once

#include <filesystem>
#include <optional>

namespace engine {

// Renames a damaged file (or whatever stands at its path) to the first free
// "NAME.corrupt-N", so that every damaged copy is kept and none overwritten.
// The new path, or none (with an error line) when it cannot be moved.
std::optional<std::filesystem::path> keepAside(const std::filesystem::path& file);

// True when something, even a broken link, stands at the path.
bool pathTaken(const std::filesystem::path& p);

}  // namespace engine
