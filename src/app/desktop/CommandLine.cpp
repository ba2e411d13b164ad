/*
 * Turns the desktop game's arguments into options with CLI11, or prints the help, the version or
 * an error and returns no options, just an exit code: 0 for help and version, 2 for a refused
 * line. Secrets given without a value are caught before the parser runs, since its messages quote
 * arguments. What CLI11 took as plain text, namely settings, seed and data folder, is checked
 * after it. The help's footer is built from the settings table, so a new row appears there by
 * itself.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

#include <optional>

#include "app/CommandLineChecks.h"
#include "app/AppId.h"
#include "engine/base/AppPaths.h"
#include "foundation/SettingsTable.h"

#ifndef TEPORA_VERSION
#define TEPORA_VERSION "0.0.0"
#endif

namespace app {

const char* appVersion() { return TEPORA_VERSION; }

namespace {

// Splits NAME=VALUE at the first '='; false when there is no name.
bool splitSetting(const std::string& arg, std::pair<std::string, std::string>& out) {
    // Later '=' signs belong to the value: "A=b=c" gives A and "b=c". An empty value is allowed,
    // and out is left alone when the split fails.
    auto eq = arg.find('=');
    if (eq == std::string::npos || eq == 0) return false;
    out = {arg.substr(0, eq), arg.substr(eq + 1)};
    return true;
}

const char* typeName(SettingType type) {
    switch (type) {
        case SettingType::Text: return "text";
        case SettingType::Integer: return "whole number";
        case SettingType::Seconds: return "seconds";
        case SettingType::Flag: return "0 or 1";
        case SettingType::List: return "comma list";
    }
    // Reached only by a value that matches none of the cases.
    return "text";
}

// The settings table as --help shows it: name, kind, default (never a secret's), help.
std::string settingsHelp() {
    std::string out = "Settings (--set NAME=VALUE):\n";
    for (const SettingRow& s : settings::kTable) {
        // An empty allowed text means there is no fixed choice, and the type's name is shown
        // instead. The pointer itself must not be null, as its first character is read.
        std::string kind = *s.allowed ? (s.type == SettingType::List ? "comma list of " : "one of ") +
                                            std::string(s.allowed)
                                      : typeName(s.type);
        out += "  " + std::string(s.name) + " (" + kind + ", " +
               (s.secret ? std::string("secret") : "default \"" + std::string(s.defaultValue) + "\"") + ")\n      " +
               s.help + "\n";
    }
    return out;
}

}  // namespace

ParsedCommandLine parseCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    CommandLineOptions opts;
    std::optional<std::string> dataDir;
    // Kept as text so that parseSeed judges the full 64-bit range and the message below can quote
    // what was typed.
    std::string seed;
    std::vector<std::string> sets;

    CLI::App cli{"Tepora: pour hot and cold water to the right mix.", "tepora"};
    cli.set_version_flag("--version", std::string("tepora ") + TEPORA_VERSION);
    cli.add_flag("--headless", opts.headless, "Run without a window, driven by commands on standard input");
    cli.add_option("--data-dir", dataDir, "Folder of the stored settings and files");
    cli.add_option("--seed", seed, "Seed of the game's random numbers (0 to 2^64 - 1)");
    cli.add_option("--fps", opts.fps, "Frame rate")->check(CLI::Range(1, 1000));
    cli.add_flag("--offline", opts.offline, "Start with the network unreachable");
    cli.add_flag("--verbose", opts.verbose,
                 "The window logs every line on the terminal, not only warnings and errors");
    // A vector option would otherwise take all the plain arguments that follow it. This way each
    // --set takes one value, and repeating the option adds another.
    cli.add_option("--set", sets, "Override a setting for this run (NAME=VALUE)")->allow_extra_args(false);
    cli.footer(settingsHelp());

    // Before the parser, whose messages quote the arguments it did not expect.
    if (const std::string secret = secretNameWithoutValue(argc, argv); !secret.empty()) {
        err << "tepora: --set needs " << secret << "=VALUE in one argument; the arguments after it are not shown\n";
        return {std::nullopt, 2};
    }
    // CLI11 reports help and version as exceptions too, and both derive from ParseError. Their
    // handlers must stay ahead of the general one, or --help would end as an error with code 2.
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        out << cli.help();
        return {std::nullopt, 0};
    } catch (const CLI::CallForVersion& e) {
        out << e.what() << '\n';
        return {std::nullopt, 0};
    } catch (const CLI::ParseError& e) {
        err << "tepora: " << e.what() << "\nRun with --help for the options.\n";
        return {std::nullopt, 2};
    }

    for (const auto& s : sets) {
        std::pair<std::string, std::string> kv;
        if (!splitSetting(s, kv)) {
            err << "tepora: --set needs NAME=VALUE, got '" << s << "'\n";
            return {std::nullopt, 2};
        }
        opts.sets.push_back(std::move(kv));
    }
    // Counting the option tells "--seed 0" from no seed at all. Without the option parseSeed is
    // not called, so opts.seed keeps its initial value.
    opts.seedGiven = cli.count("--seed") > 0;
    if (opts.seedGiven && !parseSeed(seed, opts.seed)) {
        err << "tepora: --seed needs a whole number from 0 to 18446744073709551615, got '" << seed << "'\n";
        return {std::nullopt, 2};
    }
    // Only a folder the player named is checked here; the default one is filled in below without
    // this check.
    if (dataDir) {
        if (const std::string problem = dataDirProblem(*dataDir); !problem.empty()) {
            err << "tepora: --data-dir " << problem << "\n";
            return {std::nullopt, 2};
        }
    }
    opts.dataDir = dataDir ? std::filesystem::path(*dataDir) : engine::defaultDataDir(kAppId);
    return {std::move(opts), 0};
}

}  // namespace app
