/*
 * Checks raw argument text and reports through return values, without printing anything.
 */
#include "app/CommandLineChecks.h"

#include <charconv>
#include <string_view>
#include <system_error>

#include "engine/base/FileOps.h"
#include "foundation/SettingsTable.h"

namespace app {

bool parseSeed(const std::string& text, std::uint64_t& out) {
    if (text.empty() || text.front() < '0' || text.front() > '9') return false;
    // The end pointer rejects trailing text: "12x" parses as 12 but stops at the x. out may
    // already hold that 12 when the result is false.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

std::string dataDirProblem(const std::string& dir) {
    if (dir.empty()) return "needs a folder, got ''";
    engine::FileOps& files = engine::fileOps();
    if (files.exists(dir) && !files.isDirectory(dir)) return "'" + dir + "' is not a folder";
    return "";
}

std::string secretNameWithoutValue(int argc, const char* const* argv) {
    for (int i = 1; i < argc; ++i) {
        std::string_view name = argv[i];
        if (name == "--set" && i + 1 < argc) {
            // Taking the value here keeps it from being read as an option on the next turn. A
            // final --set with nothing after it is skipped.
            name = argv[++i];
        } else if (name.starts_with("--set=")) {
            name.remove_prefix(6);
        } else {
            continue;
        }
        // The whole text must equal the name, so "privateCode=x" does not match.
        for (const SettingRow& s : settings::kTable)
            if (s.secret && name == s.name) return s.name;
    }
    return "";
}

}  // namespace app
