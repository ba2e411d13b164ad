#include "scoreserver/ServiceOptions.h"

#include <CLI/CLI.hpp>

#include "scoreserver/StoreLocation.h"

namespace scoreserver {

namespace {

constexpr int kDefaultPort = 8080;
constexpr int kDefaultThreads = 16;
constexpr int kMaxThreads = 256;
constexpr int kMaxNamesLimit = 1'000'000'000;

// message with the password of any database URI on the command line masked.
std::string withoutPasswords(std::string message, int argc, const char* const* argv) {
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (std::size_t uri = arg.find("://"); uri != std::string_view::npos) {
            std::size_t start = arg.rfind('=', uri);
            message = withoutPassword(std::move(message), arg.substr(start == std::string_view::npos ? 0 : start + 1));
        }
    }
    return message;
}

}  // namespace

ParsedServiceOptions parseServiceOptions(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    ServiceConfig config;
    config.port = kDefaultPort;
    config.threads = kDefaultThreads;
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
    cli.add_option("--db", database,
                   "Where the scores are kept: an SQLite file (default tepora-scores.db) or a PostgreSQL URI "
                   "such as postgresql://USER@HOST1:5432,HOST2:5432/tepora?target_session_attrs=read-write "
                   "(for several instances behind a load balancer)");
    cli.add_option("--db-pool", config.dbPool, "Database connections (default: one per thread)")
        ->check(CLI::Range(1, kMaxThreads));
    cli.add_option("--max-names", config.maxNamesPerBoard,
                   "Names a board keeps; a new name past this is refused with 507 (default 100000)")
        ->check(CLI::Range(1, kMaxNamesLimit));
    // The codes are secrets: no default or example of them is printed.
    cli.add_option("--board", boards, "A board as PUBLIC:PRIVATE (read code:write code); repeatable")
        ->allow_extra_args(false);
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

    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        out << cli.help();
        return {std::nullopt, 0};
    } catch (const CLI::ParseError& e) {
        err << "tepora-scores: " << withoutPasswords(e.what(), argc, argv) << "\nRun with --help for the options.\n";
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
    if (std::string problem = boardsProblem(config.boards); !problem.empty()) {
        err << "tepora-scores: " << problem << '\n';
        return {std::nullopt, 2};
    }
    config.database = database;
    config.webRoot = webRoot;
    return {std::move(config), 0};
}

}  // namespace scoreserver
