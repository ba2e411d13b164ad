#include "engine/FileBytes.h"

#include <array>
#include <cstdio>
#include <memory>
#include <system_error>

namespace engine {

std::optional<std::vector<std::uint8_t>> readFileBytes(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    std::unique_ptr<std::FILE, decltype(&std::fclose)> in(std::fopen(file.c_str(), "rb"), std::fclose);
    if (!in) return std::nullopt;
    std::vector<std::uint8_t> bytes;
    std::array<std::uint8_t, 64 * 1024> buffer;
    std::size_t n = 0;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), in.get())) > 0) {
        bytes.insert(bytes.end(), buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(n));
    }
    if (std::ferror(in.get())) return std::nullopt;
    return bytes;
}

}  // namespace engine
