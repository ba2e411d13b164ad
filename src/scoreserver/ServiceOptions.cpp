/*
 * Turns the command line and an optional config file into a ServiceConfig, or into an exit code
 * once the help or an error has been written. CLI11 writes into variables that already hold their
 * defaults, so an option that is not given keeps its default. After the parse, the board texts are
 * converted one by one and then judged together, and a config is returned when both steps pass.
 */
#include "scoreserver/ServiceOptions.h"

#include <CLI/CLI.hpp>

namespace scoreserver {

namespace {

constexpr int kDefaultPort = 8080;
constexpr int kDefaultThreads = 16;
constexpr int kMaxThreads = 256;

}  // namespace

ParsedServiceOptions parseServiceOptions(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    ServiceConfig config;
    config.port = kDefaultPort;
    config.threads = kDefaultThreads;
    // Scores go to a file by default here, whereas a ServiceConfig left alone keeps them in
    // memory.
    std::string database = "tepora-scores.db";
    std::vector<std::string> boards;
    std::string webRoot;

    CLI::App cli{"tepora-scores: the web leaderboard service of Tepora.", "tepora-scores"};
    cli.set_config("--config", "", "Read these options from a file of \"name = value\" lines");
    cli.add_option("--host", config.host,
                   "Address to listen on (default 127.0.0.1: this machine only; 0.0.0.0: also phones and "
                   "computers on the same network)");
    cli.add_option("--port", config.port, "Port to listen on; 0 picks a free one (default 8080)")
        ->check(CLI::Range(0, 65535));
    cli.add_option("--db", database, "SQLite file of the scores (default tepora-scores.db)");
    // The codes are secrets: no default or example of them is printed.
    cli.add_option("--board", boards, "A board as PUBLIC:PRIVATE (read code:write code); repeatable")
        ->allow_extra_args(false);
    // The folder check runs when the option is given, so the empty default passes and means that
    // no files are served.
    cli.add_option("--web-root", webRoot,
                   "Also serve the files of this folder at / (the browser game: --web-root build-web)")
        ->check(CLI::ExistingDirectory);
    cli.add_option("--threads", config.threads, "Requests handled at once (default 16)")
        ->check(CLI::Range(1, kMaxThreads));

    cli.footer(
        "To play the browser game on a phone on the same network: make web, then\n"
        "  tepora-scores --host 0.0.0.0 --web-root build-web --board PUBLIC:PRIVATE\n"
        "and open http://<this machine's address>:8080/ on the phone (the addresses are logged at start).\n"
        "The page carries its board's write code: whoever can load it can post scores to that board.");

    // CallForHelp derives from ParseError and must be caught first; the other way round, --help
    // would end as an error with exit code 2.
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        out << cli.help();
        return {std::nullopt, 0};
    } catch (const CLI::ParseError& e) {
        err << "tepora-scores: " << e.what() << "\nRun with --help for the options.\n";
        return {std::nullopt, 2};
    }

    for (const std::string& text : boards) {
        auto board = parseBoard(text);
        if (!board) {
            // The text holds a write code: it is not echoed.
            err << "tepora-scores: a --board is not PUBLIC:PRIVATE with codes of letters, digits, '-' and '_'\n";
            return {std::nullopt, 2};
        }
        config.boards.push_back(*board);
    }
    // parseBoard sees one text at a time, so a problem of the list as a whole can show up only
    // here.
    if (std::string problem = boardsProblem(config.boards); !problem.empty()) {
        err << "tepora-scores: " << problem << '\n';
        return {std::nullopt, 2};
    }
    config.database = database;
    config.webRoot = webRoot;
    return {std::move(config), 0};
}

}  // namespace scoreserver
