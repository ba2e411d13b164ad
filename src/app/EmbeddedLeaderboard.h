#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "scoreserver/ScoreService.h"

namespace app {

// The file of the game's own leaderboard, inside its data folder.
inline constexpr const char* kLocalLeaderboardFile = "leaderboard.db";

// When no webURL is set, starts the leaderboard service inside the game on a free
// 127.0.0.1 port, with one board stored in dataDir/leaderboard.db (in memory when dataDir
// is empty or cannot be created), and points webURL at it. The board's codes are the
// publicCode and privateCode given for the run, else random ones kept in the data folder
// (see LocalBoardCodes.h), which then become the run's publicCode and privateCode. It
// answers no request from a web page of another origin. Null when webURL was set, or when the service failed (logged):
// the game goes on and its leaderboard requests fail. Keep the result for the whole run.
std::unique_ptr<scoreserver::ScoreService> startEmbeddedLeaderboard(const std::filesystem::path& dataDir);

// The same service started on a worker thread, so that the window opens meanwhile:
// the settings are read here, webURL is pointed at the service (and the outcome
// logged) by takeService() on the main thread. Until then nothing is shared.
class EmbeddedLeaderboardStart {
public:
    // Reads the settings and, when no webURL is set, starts the service on a worker.
    explicit EmbeddedLeaderboardStart(const std::filesystem::path& dataDir);
    // Waits for the worker (a service not taken is stopped).
    ~EmbeddedLeaderboardStart();
    EmbeddedLeaderboardStart(const EmbeddedLeaderboardStart&) = delete;
    EmbeddedLeaderboardStart& operator=(const EmbeddedLeaderboardStart&) = delete;

    // Waits for the start and finishes it as startEmbeddedLeaderboard() does; null
    // when nothing was started or it failed. Call it once, on the main thread.
    std::unique_ptr<scoreserver::ScoreService> takeService();

private:
    std::unique_ptr<scoreserver::ScoreService> service_;  // written by the worker until joined
    std::string error_;
    scoreserver::Board board_;
    bool started_ = false;
    std::thread worker_;
};

}  // namespace app
