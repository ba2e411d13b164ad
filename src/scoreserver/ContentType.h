#pragma once

#include <filesystem>
#include <string>

namespace scoreserver {

// The Content-Type for a served file, by its extension (any case); unknown ones are
// application/octet-stream so that a browser never guesses.
std::string contentTypeFor(const std::filesystem::path& file);

}  // namespace scoreserver
