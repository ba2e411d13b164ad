#pragma once

#include <filesystem>
#include <string>

namespace testsupport {

// Writes content to p as raw bytes, replacing the file.
void writeFile(const std::filesystem::path& p, const std::string& content);
// The whole content of p as raw bytes; "" when it cannot be read.
std::string readFile(const std::filesystem::path& p);

}  // namespace testsupport
