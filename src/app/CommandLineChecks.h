#pragma once

#include <cstdint>
#include <string>

namespace app {

// Checks of command-line values shared by every build's option parser.

// A seed of exactly 64 bits: digits only (no sign), no overflow.
bool parseSeed(const std::string& text, std::uint64_t& out);
// Why a --data-dir value cannot be the data folder; "" when it can (a folder, or nothing yet).
std::string dataDirProblem(const std::string& dir);
// The name of a secret setting that is given to --set without "=VALUE" ("--set privateCode CODE"):
// its value is then the next argument, which no message may echo. "" when there is none.
std::string secretNameWithoutValue(int argc, const char* const* argv);

}  // namespace app
