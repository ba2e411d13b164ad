#pragma once

#include <filesystem>
#include <memory>

#include "scoreserver/ScoreService.h"

namespace app {

// The file of the game's own leaderboard, inside its data folder.
inline constexpr const char* kLocalLeaderboardFile = "leaderboard.db";

// When no webURL is set, starts the leaderboard service inside the game on a free
// 127.0.0.1 port, with the board of the current publicCode and privateCode stored in
// dataDir/leaderboard.db (in memory when dataDir is empty or cannot be created), and
// points webURL at it. Null when webURL was set, or when the service failed (logged):
// the game goes on and its leaderboard requests fail. Keep the result for the whole run.
std::unique_ptr<scoreserver::ScoreService> startEmbeddedLeaderboard(const std::filesystem::path& dataDir);

}  // namespace app
