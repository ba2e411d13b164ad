#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace app {

// What the player or a test asked for on the command line.
struct CommandLineOptions {
    bool headless = false;
    std::filesystem::path dataDir;  // defaultDataDir(kAppId) when not given
    std::uint64_t seed = 1;
    bool seedGiven = false;         // the desktop game picks a fresh seed otherwise
    int fps = 60;
    bool offline = false;
    bool verbose = false;           // the window logs every line, not only warnings and errors
    std::vector<std::pair<std::string, std::string>> sets;  // --set NAME=VALUE, in order
};

// The outcome of parsing: options to run with, or an exit code (0 after
// --help or --version, 2 after an error that was written to err).
struct ParsedCommandLine {
    std::optional<CommandLineOptions> options;
    int exitCode = 0;
};

// Parses `tepora [--headless] [--data-dir DIR] [--seed N] [--fps N] [--offline] [--verbose]
// [--set NAME=VALUE]... [--help] [--version]`; help and version go to out.
ParsedCommandLine parseCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

// The version of this build ("0.1.0").
const char* appVersion();

}  // namespace app
