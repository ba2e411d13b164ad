#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "scoreserver/ServiceConfig.h"

namespace scoreserver {

// The outcome of reading tepora-scores' command line: a config to serve, or an exit code
// (0 after --help or --version, 2 after an error that was written to err).
struct ParsedServiceOptions {
    std::optional<ServiceConfig> config;
    int exitCode = 0;
};

// Parses `tepora-scores [--host H] [--port N] [--db FILE] [--board PUBLIC:PRIVATE]...
// [--web-board PUBLIC:PRIVATE]... [--web-root DIR] [--threads N] [limits...] [--config FILE]
// [--help] [--version]` (--help lists every option). A config file holds the same options
// as "name = value" lines (one "board = ..." line per board); an option given on the
// command line wins over the file, so --board there replaces the file's boards.
ParsedServiceOptions parseServiceOptions(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

// message with every argument that may hold a write code shown as "****": each one given
// after a board option (its own and any stray one), and any holding a ':'.
std::string maskSecretArguments(std::string message, const std::vector<std::string>& args);

}  // namespace scoreserver
