/*
 * Picks a Content-Type by searching a small fixed table for the file's lower-cased extension; the
 * file itself is not opened.
 */
#include "scoreserver/ContentType.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>
#include <utility>

namespace scoreserver {

namespace {

// Keys need the leading dot and lower case to match. The size must equal the number of entries: a
// larger one would leave an empty key, which a file without an extension would match.
constexpr std::array<std::pair<std::string_view, std::string_view>, 14> kTypes{{
    {".html", "text/html; charset=utf-8"},
    {".js", "text/javascript; charset=utf-8"},
    {".mjs", "text/javascript; charset=utf-8"},
    {".wasm", "application/wasm"},  // streaming compilation insists on this type
    {".json", "application/json"},
    {".webmanifest", "application/manifest+json"},
    {".png", "image/png"},
    {".svg", "image/svg+xml"},
    {".css", "text/css; charset=utf-8"},
    {".ico", "image/x-icon"},
    {".txt", "text/plain; charset=utf-8"},
    {".bin", "application/octet-stream"},
    {".pack", "application/octet-stream"},
    {".map", "application/json"},
}};

}  // namespace

std::string contentTypeFor(const std::filesystem::path& file) {
    // Only the last suffix counts: "app.js.map" gives ".map" and so application/json.
    std::string ext = file.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const auto& [known, type] : kTypes)
        if (ext == known) return std::string(type);
    return "application/octet-stream";
}

}  // namespace scoreserver
