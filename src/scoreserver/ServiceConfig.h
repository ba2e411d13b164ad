#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "scoreserver/Board.h"
#include "scoreserver/ScoreRequest.h"
#include "scoreserver/ScoreStore.h"

namespace scoreserver {

// How serious a line of the service's log is: each answered request, a refused request, a fault.
enum class LogKind { Access, Refused, Fault };

// Receives the service's log lines; called from the service's threads, so it must be thread-safe.
using ServiceLog = std::function<void(LogKind kind, std::string_view line)>;

// What a leaderboard service serves, where, and how many requests it handles at once.
struct ServiceConfig {
    std::string host = "127.0.0.1";
    int port = 0;                    // 0 picks a free port
    std::string database;            // SQLite file or PostgreSQL URI; empty keeps the rows in memory
    int dbPool = 0;                  // database connections; 0: one per thread
    int maxNamesPerBoard = kDefaultMaxNamesPerBoard;  // a new name past this is refused with 507
    std::vector<Board> boards;
    std::filesystem::path webRoot;   // files served at "/"; empty serves none
    RequestLimits limits;
    int threads = 8;                 // requests handled at once
    bool keepAlive = true;           // false closes each connection after its reply
    ServiceLog log;                  // none: lines are dropped
};

}  // namespace scoreserver
