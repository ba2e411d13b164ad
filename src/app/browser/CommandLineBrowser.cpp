// The command line of the WebAssembly module, read without CLI11: the same
// options as the desktop game's, for the host that runs the module.
#include <charconv>
#include <string_view>

#include "app/CommandLine.h"
#include "app/CommandLineChecks.h"
#include "app/AppId.h"
#include "engine/base/AppPaths.h"

#ifndef TEPORA_VERSION
// Stands in when the build defines no version.
#define TEPORA_VERSION "0.0.0"
#endif

namespace app {

const char* appVersion() { return TEPORA_VERSION; }

namespace {

// Written by hand, so a change to the options in readOptions must be repeated here.
constexpr const char* kHelp =
    "Tepora: pour hot and cold water to the right mix.\n"
    "Usage: tepora [--headless] [--data-dir DIR] [--seed N] [--fps N] [--offline] [--verbose] [--set NAME=VALUE]...\n";

template <class T>
bool parseWhole(std::string_view text, T& out) {
    // The end check refuses trailing characters: "60" passes, "60x" does not, though out then
    // already holds 60. A leading plus sign, an empty text and a number too large for T are
    // refused as well.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

// Reads the options one by one; an error message, or "" when all were good.
std::string readOptions(int argc, const char* const* argv, CommandLineOptions& opts, std::string& dataDir,
                        bool& help, bool& version) {
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        std::string_view value;
        bool hasValue = false;
        // Splits at the first '=' only, so "--set=A=b" becomes the option "--set" with the value
        // "A=b". hasValue is kept apart from value, so "--seed=" counts as having an empty value
        // and does not swallow the next argument.
        if (auto eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
            hasValue = true;
        }
        // An option that takes a value must be listed here as well as in the chain below;
        // otherwise its value would be read as an argument of its own.
        const bool takesValue = arg == "--data-dir" || arg == "--seed" || arg == "--fps" || arg == "--set";
        if (takesValue && !hasValue) {
            if (i + 1 >= argc) return std::string(arg) + ": 1 required argument missing";
            // Advancing i keeps the loop from reading the value again as an option. The next
            // argument is taken whatever it looks like: "--seed --offline" tries "--offline" as
            // the seed.
            value = argv[++i];
        } else if (!takesValue && hasValue) {
            return std::string(arg) + ": takes no value";
        }
        if (arg == "--headless") {
            opts.headless = true;
        } else if (arg == "--offline") {
            opts.offline = true;
        } else if (arg == "--verbose") {
            opts.verbose = true;
        } else if (arg == "--help" || arg == "-h") {
            help = true;
        } else if (arg == "--version") {
            version = true;
        } else if (arg == "--data-dir") {
            dataDir = value;
            if (const std::string problem = dataDirProblem(dataDir); !problem.empty()) return "--data-dir " + problem;
        } else if (arg == "--seed") {
            if (!parseSeed(std::string(value), opts.seed))
                return "--seed needs a whole number from 0 to 18446744073709551615, got '" + std::string(value) + "'";
            opts.seedGiven = true;
        } else if (arg == "--fps") {
            // A refused number may already be in opts.fps; that does no harm, as the caller drops
            // opts on an error.
            if (!parseWhole(value, opts.fps) || opts.fps < 1 || opts.fps > 1000)
                return "--fps: not in [1 - 1000]: " + std::string(value);
        } else if (arg == "--set") {
            // The name ends at the first '=': "A=b=c" sets A to "b=c", "A=" sets it to an empty
            // text, and "=b" is refused.
            const auto eq = value.find('=');
            if (eq == std::string_view::npos || eq == 0)
                return "--set needs NAME=VALUE, got '" + std::string(value) + "'";
            opts.sets.emplace_back(std::string(value.substr(0, eq)), std::string(value.substr(eq + 1)));
        } else {
            return "The following argument was not expected: " + std::string(argv[i]);
        }
    }
    return "";
}

}  // namespace

ParsedCommandLine parseCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    CommandLineOptions opts;
    std::string dataDir;
    bool help = false;
    bool version = false;
    const std::string error = readOptions(argc, argv, opts, dataDir, help, version);
    // Help and version win over an error, but reading stops at the first bad argument: "--help
    // --bogus" prints the help and returns 0, while "--bogus --help" returns 2.
    if (help) {
        out << kHelp;
        return {std::nullopt, 0};
    }
    if (version) {
        out << "tepora " << TEPORA_VERSION << '\n';
        return {std::nullopt, 0};
    }
    if (!error.empty()) {
        err << "tepora: " << error << "\nRun with --help for the options.\n";
        return {std::nullopt, 2};
    }
    opts.dataDir = dataDir.empty() ? engine::defaultDataDir(kAppId) : std::filesystem::path(dataDir);
    return {std::move(opts), 0};
}

}  // namespace app
