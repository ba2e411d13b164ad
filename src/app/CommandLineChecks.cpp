/*
 * Checks raw option text: one function yields a number, the other a complaint whose emptiness
 * means acceptance.
 */
#include "app/CommandLineChecks.h"

#include <charconv>
#include <system_error>

#include "engine/FileOps.h"

namespace app {

bool parseSeed(const std::string& text, std::uint64_t& out) {
    if (text.empty() || text.front() < '0' || text.front() > '9') return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // from_chars stops at the first non-digit, so "12x" stores 12 in out but fails here with end
    // short of the text.
    return ec == std::errc() && end == text.data() + text.size();
}

std::string dataDirProblem(const std::string& dir) {
    if (dir.empty()) return "needs a folder, got ''";
    engine::FileOps& files = engine::fileOps();
    if (files.exists(dir) && !files.isDirectory(dir)) return "'" + dir + "' is not a folder";
    return "";
}

}  // namespace app
