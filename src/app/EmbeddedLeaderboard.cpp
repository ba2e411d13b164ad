#include "app/EmbeddedLeaderboard.h"

#include <cstdio>
#include <system_error>

#include "engine/Log.h"
#include "foundation/AppSettings.h"

namespace app {

namespace {

// Settings of the build-time table; an empty webURL means "this machine's own board".
constexpr const char* kWebUrl = "webURL";
constexpr const char* kPublicCode = "publicCode";
constexpr const char* kPrivateCode = "privateCode";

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

}  // namespace

std::unique_ptr<scoreserver::ScoreService> startEmbeddedLeaderboard(const std::filesystem::path& dataDir) {
    if (!AppSettings::get(kWebUrl).empty()) return nullptr;
    scoreserver::ServiceConfig config;
    config.host = "127.0.0.1";
    config.port = 0;
    config.database = databaseFile(dataDir);
    config.boards.push_back({AppSettings::get(kPublicCode), AppSettings::get(kPrivateCode)});
    config.threads = kThreads;
    // Idle connections would hold the service's threads, and its stop, for seconds.
    config.keepAlive = false;
    config.log = diagnosticsLog;
    std::string error;
    auto service = scoreserver::ScoreService::start(std::move(config), error);
    if (!service) {
        engine::Log::error("Leaderboard: the local leaderboard service did not start: " + error);
        return nullptr;
    }
    AppSettings::set(kWebUrl, service->leaderboardUrl());
    // No port here: the headless game's output stays the same from run to run.
    engine::Log::info("Leaderboard: no webURL set, using this machine's own leaderboard");
    return service;
}

}  // namespace app
