#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace engine {

// MD5 digest of the bytes as 32 lowercase hexadecimal digits.
std::string md5Hex(std::span<const std::uint8_t> bytes);
// MD5 digest of a file's bytes; throws std::runtime_error carrying the cause (missing file, read error).
std::string md5FileHex(const std::filesystem::path& file);

}  // namespace engine
