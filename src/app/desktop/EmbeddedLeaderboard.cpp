#include "app/EmbeddedLeaderboard.h"

#include <cstdio>
#include <optional>
#include <system_error>
#include <utility>

#include "app/LocalBoardCodes.h"
#include "engine/base/Log.h"
#include "foundation/AppSettings.h"
#include "foundation/SettingsTable.h"

namespace app {

namespace {

// An empty webURL means "this machine's own board".
constexpr const char* kWebUrl = settings::webURL.name();
constexpr const char* kPublicCode = settings::publicCode.name();
constexpr const char* kPrivateCode = settings::privateCode.name();

// The game makes a handful of requests at a time.
constexpr int kThreads = 2;

// Refused requests and faults go to standard error: the service's threads must not write
// into the game's log, whose lines belong to frames of the main thread.
void diagnosticsLog(scoreserver::LogKind kind, std::string_view line) {
    if (kind == scoreserver::LogKind::Access) return;
    std::fprintf(stderr, "[leaderboard] %.*s\n", static_cast<int>(line.size()), line.data());
}

std::filesystem::path databaseFile(const std::filesystem::path& dataDir) {
    if (dataDir.empty()) return {};
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    if (ec) {
        engine::Log::error("Leaderboard: cannot create folder " + dataDir.string() + ": " + ec.message() +
                           "; local scores are kept in memory only");
        return {};
    }
    return dataDir / kLocalLeaderboardFile;
}

// The board's codes: the ones given for this run (--set), else the data folder's own.
LocalBoardCodes boardCodes(const std::filesystem::path& dataDir, const std::filesystem::path& database) {
    LocalBoardCodes codes;
    if (!AppSettings::overridden(kPublicCode) || !AppSettings::overridden(kPrivateCode)) {
        std::error_code ec;
        codes = localBoardCodes(database.empty() ? std::filesystem::path() : dataDir, AppSettings::get(kPublicCode),
                                !database.empty() && std::filesystem::exists(database, ec));
    }
    if (AppSettings::overridden(kPublicCode)) codes.publicCode = AppSettings::get(kPublicCode);
    if (AppSettings::overridden(kPrivateCode)) codes.privateCode = AppSettings::get(kPrivateCode);
    return codes;
}

// The service's settings; none when webURL is set.
std::optional<scoreserver::ServiceConfig> serviceConfig(const std::filesystem::path& dataDir) {
    if (!AppSettings::get(kWebUrl).empty()) return std::nullopt;
    scoreserver::ServiceConfig config;
    config.host = "127.0.0.1";  // this machine only
    config.port = 0;
    config.database = databaseFile(dataDir);
    LocalBoardCodes codes = boardCodes(dataDir, config.database);
    // Not a browser board: no page of any site may read or write it.
    config.boards.push_back({codes.publicCode, codes.privateCode, false});
    config.threads = kThreads;
    config.networkThreads = 1;
    config.log = diagnosticsLog;
    return config;
}

// Points webURL and the codes at a started service, or logs why it did not start.
std::unique_ptr<scoreserver::ScoreService> adopt(std::unique_ptr<scoreserver::ScoreService> service,
                                                 const scoreserver::Board& board, const std::string& error) {
    if (!service) {
        engine::Log::error("Leaderboard: the local leaderboard service did not start: " + error);
        return nullptr;
    }
    AppSettings::set(kWebUrl, service->leaderboardUrl());
    if (!AppSettings::overridden(kPublicCode)) AppSettings::setMade(kPublicCode, board.publicCode);
    if (!AppSettings::overridden(kPrivateCode)) AppSettings::setMade(kPrivateCode, board.privateCode);
    // No port here: the headless game's output stays the same from run to run.
    engine::Log::info("Leaderboard: no webURL set, using this machine's own leaderboard");
    return service;
}

}  // namespace

std::unique_ptr<scoreserver::ScoreService> startEmbeddedLeaderboard(const std::filesystem::path& dataDir) {
    auto config = serviceConfig(dataDir);
    if (!config) return nullptr;
    scoreserver::Board board = config->boards.front();
    std::string error;
    auto service = scoreserver::ScoreService::start(std::move(*config), error);
    return adopt(std::move(service), board, error);
}

EmbeddedLeaderboardStart::EmbeddedLeaderboardStart(const std::filesystem::path& dataDir) {
    auto config = serviceConfig(dataDir);
    if (!config) return;
    started_ = true;
    board_ = config->boards.front();
    worker_ = std::thread([this, config = std::move(*config)]() mutable {
        service_ = scoreserver::ScoreService::start(std::move(config), error_);
    });
}

EmbeddedLeaderboardStart::~EmbeddedLeaderboardStart() {
    if (worker_.joinable()) worker_.join();
}

std::unique_ptr<scoreserver::ScoreService> EmbeddedLeaderboardStart::takeService() {
    if (!started_) return nullptr;
    started_ = false;
    worker_.join();
    return adopt(std::move(service_), board_, error_);
}

}  // namespace app
