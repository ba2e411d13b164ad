/*
 * Turns the command line of tepora-scores, with a config file if one is named, into a
 * ServiceConfig or an exit code. CLI11 writes most values straight into the config while it
 * parses; board texts, database, web root and cache time go to locals first and are carried over
 * once parsing has succeeded. A parse error may quote the arguments, so its message is masked
 * twice before it is printed, for database passwords and then for board codes. Both maskings
 * search the finished message for texts taken from the raw arguments.
 */
#include "scoreserver/ServiceOptions.h"

#include <CLI/CLI.hpp>

#include "scoreserver/StoreLocation.h"
#include <algorithm>

#ifndef TEPORA_VERSION
// Used when the build defines no version; --version then prints "tepora-scores 0".
#define TEPORA_VERSION "0"
#endif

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

constexpr std::string_view kMasked = "****";
// These must match the names given to add_option below. Another option that carries a write code
// has to be listed here too, or the "--option=value" form would not be recognised for masking.
constexpr std::string_view kBoardOptions[] = {"--board", "--web-board"};

// The characters that can continue a word for maskWord. ':' is among them so that a PUBLIC:PRIVATE
// pair counts as one word.
bool isCodeChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
           c == ':';
}

// Replaces word where it stands on its own (not inside a longer code or number).
void maskWord(std::string& text, const std::string& word) {
    // An empty word is found at every position, so the loop below would keep inserting masks and
    // never end. An argument such as "--board=" produces one.
    if (word.empty()) return;
    for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at)) {
        // Both neighbours must be outside a code: "80" is left alone in "8080" but masked in "port
        // 80 is".
        bool startsWord = at == 0 || !isCodeChar(text[at - 1]);
        bool endsWord = at + word.size() >= text.size() || !isCodeChar(text[at + word.size()]);
        if (startsWord && endsWord) {
            text.replace(at, word.size(), kMasked);
            // Continues behind the inserted mask, so replaced text is not searched again.
            at += kMasked.size();
        } else {
            at += word.size();
        }
    }
}

// Reads boards of "PUBLIC:PRIVATE" texts into config; false (with a line on err) for a bad one.
bool addBoards(const std::vector<std::string>& texts, bool browser, ServiceConfig& config, std::ostream& err) {
    for (const std::string& text : texts) {
        auto board = parseBoard(text);
        if (!board) {
            // The text holds a write code: it is not echoed.
            err << "tepora-scores: a --board or --web-board is not PUBLIC:PRIVATE with codes of letters, digits, "
                   "'-' and '_'\n";
            return false;
        }
        // The two options differ only in this flag, which decides whether the router lets pages of
        // other sites use the board.
        board->browser = browser;
        config.boards.push_back(*board);
    }
    return true;
}

void addLimitOptions(CLI::App& cli, ServiceConfig& config) {
    // The options keep references into config and are filled in when parse runs, so config must
    // live until then and must not be moved before. The defaults in the help texts are written by
    // hand: a changed default in AbuseLimits needs a changed text here.
    AbuseLimits& abuse = config.abuse;
    cli.add_option("--add-rate", abuse.addsPerSecond,
                   "Scores one client may add a second, after its burst; 0: no limit (default 2)")
        ->check(CLI::Range(0.0, 1e6));
    cli.add_option("--add-burst", abuse.addBurst, "Scores one client may add at once (default 20)")
        ->check(CLI::Range(1, 1'000'000));
    cli.add_option("--max-connections-per-client", abuse.connectionsPerClient,
                   "Open connections of one address, or one /64 of IPv6 (default 64)")
        ->check(CLI::Range(1, 1'000'000));
    cli.add_option("--max-connections", abuse.connections,
                   "Open connections in all (default 10000; never more than the open-file limit allows)")
        ->check(CLI::Range(1, 1'000'000));
    cli.add_option("--head-timeout", abuse.headTimeoutSeconds,
                   "Seconds a client has to send a request head, from its first byte (default 5)")
        ->check(CLI::Range(1, 3600));
    cli.add_option("--idle-timeout", abuse.idleTimeoutSeconds,
                   "Seconds a kept-alive connection may wait for its next request (default 5)")
        ->check(CLI::Range(1, 3600));
    cli.add_option("--log-refused-per-second", abuse.refusedLogLinesPerSecond,
                   "Lines of refused requests and faults logged a second, the rest counted in a summary line; "
                   "0: all (default 20)")
        ->check(CLI::Range(0, 1'000'000));
}

}  // namespace

std::string maskSecretArguments(std::string message, const std::vector<std::string>& args) {
    std::vector<std::string> secrets;
    bool afterBoard = false;
    for (const std::string& arg : args) {
        // Matches the exact option or the option followed by '=', so a longer name that merely
        // begins with "--board" does not count.
        bool boardOption = std::any_of(std::begin(kBoardOptions), std::end(kBoardOptions),
                                       [&arg](std::string_view o) { return arg == o || arg.starts_with(std::string(o) + "="); });
        if (boardOption && arg.find('=') != std::string::npos) secrets.push_back(arg.substr(arg.find('=') + 1));
        // Stays set once a board option was seen, so later arguments are masked even where they
        // belong to another option. With "--board a:b --port 99999", the secrets are "a:b" and
        // "99999": too much is hidden rather than too little.
        afterBoard = afterBoard || boardOption;
        // The options themselves stay readable in the message; a value attached to a board option
        // with '=' was collected above.
        if (arg.starts_with("-")) continue;
        if (afterBoard || arg.find(':') != std::string::npos) secrets.push_back(arg);
    }
    // Longest first, so that a code inside a longer argument is masked as part of it.
    std::sort(secrets.begin(), secrets.end(), [](const auto& a, const auto& b) { return a.size() > b.size(); });
    for (const std::string& secret : secrets) maskWord(message, secret);
    return message;
}

ParsedServiceOptions parseServiceOptions(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    ServiceConfig config;
    // The program's own defaults replace those of ServiceConfig, which would pick a free port and
    // use 8 threads.
    config.port = kDefaultPort;
    config.threads = kDefaultThreads;
    std::string database = "tepora-scores.db";
    std::vector<std::string> boards;
    std::vector<std::string> webBoards;
    std::string webRoot;

    CLI::App cli{"tepora-scores: the web leaderboard service of Tepora.", "tepora-scores"};
    cli.set_config("--config", "", "Read these options from a file of \"name = value\" lines");
    // A mistyped name in the file is an error, not an option silently left out.
    cli.allow_config_extras(CLI::config_extras_mode::error);
    cli.set_version_flag("--version", std::string("tepora-scores ") + TEPORA_VERSION);
    cli.add_option("--host", config.host,
                   "Address to listen on (default 127.0.0.1: this machine only; 0.0.0.0: also phones and "
                   "computers on the same network)");
    cli.add_option("--port", config.port, "Port to listen on; 0 picks a free one (default 8080)")
        ->check(CLI::Range(0, 65535));
    cli.add_option("--db", database,
                   "Where the scores are kept: an SQLite file (default tepora-scores.db) or a PostgreSQL URI "
                   "such as postgresql://USER@HOST1:5432,HOST2:5432/tepora?target_session_attrs=read-write "
                   "(for several instances behind a load balancer)");
    // 0 cannot be given here; leaving the option out keeps the config's 0, which
    // ScoreService::start turns into the thread count.
    cli.add_option("--db-pool", config.dbPool, "Database connections (default: one per thread)")
        ->check(CLI::Range(1, kMaxThreads));
    cli.add_option("--max-names", config.maxNamesPerBoard,
                   "Names a board keeps; a new name past this is refused with 507 (default 100000)")
        ->check(CLI::Range(1, kMaxNamesLimit));
    // The codes are secrets: no default or example of them is printed.
    cli.add_option("--board", boards,
                   "A board as PUBLIC:PRIVATE (read code:write code), for the games and the page served here; "
                   "repeatable")
        ->allow_extra_args(false);
    cli.add_option("--web-board", webBoards,
                   "A board that pages of any other site may also read and write (CORS), as PUBLIC:PRIVATE; "
                   "repeatable")
        ->allow_extra_args(false);
    cli.add_flag("--allow-private-network", config.allowPrivateNetwork,
                 "Let public pages ask --web-board boards on this private network (Private Network Access)");
    cli.add_option("--web-root", webRoot,
                   "Also serve the files of this folder at / (the browser game: --web-root build-web/site)")
        ->check(CLI::ExistingDirectory);
    cli.add_option("--threads", config.threads, "Requests handled at once by the storage (default 16)")
        ->check(CLI::Range(1, kMaxThreads));
    // Optional, to tell "not given" from 0: without a value the service chooses by the kind of
    // database, while 0 turns the memory off on SQLite too.
    std::optional<int> listCacheMs;
    cli.add_option("--list-cache-ms", listCacheMs,
                   "Milliseconds a list read answers the same list request again from memory; this service's "
                   "own adds drop it at once, other instances' adds show after this long; 0: never "
                   "(default 250 on SQLite, 0 on PostgreSQL)")
        ->check(CLI::Range(0, 60'000));
    addLimitOptions(cli, config);

    cli.footer(
        "To play the browser game on a phone on the same network: make web, then\n"
        "  tepora-scores --host 0.0.0.0 --web-root build-web/site --board PUBLIC:PRIVATE\n"
        "and open http://<this machine's address>:8080/ on the phone (the addresses are logged at start).\n"
        "The page carries its board's write code: whoever can load it can post scores to that board.");

    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        out << cli.help();
        return {std::nullopt, 0};
    } catch (const CLI::CallForVersion& e) {
        out << e.what() << '\n';
        return {std::nullopt, 0};
    } catch (const CLI::ParseError& e) {
        // Skips the program name; min keeps the start within the array when argc is 0.
        std::vector<std::string> args(argv + std::min(argc, 1), argv + argc);
        // The password step is needed as well, because maskSecretArguments passes over "--db=URI",
        // which starts with '-' and is no board option.
        err << "tepora-scores: " << maskSecretArguments(withoutPasswords(e.what(), argc, argv), args)
            << "\nRun with --help for the options.\n";
        return {std::nullopt, 2};
    }

    // The || stops at the first bad board, so one error line is written even if both lists have
    // one.
    if (!addBoards(boards, false, config, err) || !addBoards(webBoards, true, config, err)) return {std::nullopt, 2};
    // Runs once both lists are in config, so it judges them together. ScoreService::start repeats
    // the check for callers that build a config without this parser.
    if (std::string problem = boardsProblem(config.boards); !problem.empty()) {
        err << "tepora-scores: " << problem << '\n';
        return {std::nullopt, 2};
    }
    config.database = database;
    config.webRoot = webRoot;
    if (listCacheMs) config.listLifetime = std::chrono::milliseconds(*listCacheMs);
    return {std::move(config), 0};
}

}  // namespace scoreserver
