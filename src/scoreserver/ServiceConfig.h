#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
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

// What one client may do, and how much of the log refusals may take.
struct AbuseLimits {
    double addsPerSecond = 2;       // score adds per client, after a burst; 0: no limit
    int addBurst = 20;              // adds a client may make at once
    int connectionsPerClient = 64;  // open connections of one address (one /64 for IPv6)
    int connections = 10'000;       // open connections in all
    int headTimeoutSeconds = 5;     // to send a request head, from its first byte
    int idleTimeoutSeconds = 5;     // a kept connection may wait for its next request
    int refusedLogLinesPerSecond = 20;  // refusals and faults logged a second; 0: all
};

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
    AbuseLimits abuse;
    bool allowPrivateNetwork = false;  // browser boards answer private-network preflights
    // How long a list read stays in memory for the next reads of the same board and count
    // (this service's own adds drop it at once); 0 reads the storage every time. None: 250 ms
    // on an SQLite file, which one service owns, and 0 on PostgreSQL, where the instances
    // behind a balancer would each show a player's new score only after it.
    std::optional<std::chrono::milliseconds> listLifetime;
    int threads = 8;                 // requests handled at once (storage work, off the network threads)
    int networkThreads = 0;          // threads reading and writing sockets; 0: one per two cores, 1 to 4
    bool keepAlive = true;           // false closes each connection after its reply
    ServiceLog log;                  // none: lines are dropped
};

}  // namespace scoreserver
