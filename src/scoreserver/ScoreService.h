#pragma once

#include <memory>
#include <string>

#include "scoreserver/ServiceConfig.h"

namespace scoreserver {

// The leaderboard service over HTTP, running on its own threads from start() until it is
// destroyed. The standalone program and the game both run it through this class.
class ScoreService {
public:
    // Opens the database, binds host:port and starts serving; returns once requests are
    // accepted. Null, with the cause in error, when the boards, the database or the port fail.
    static std::unique_ptr<ScoreService> start(ServiceConfig config, std::string& error);

    // Stops accepting, finishes the requests under way and joins the threads.
    ~ScoreService();
    ScoreService(const ScoreService&) = delete;
    ScoreService& operator=(const ScoreService&) = delete;

    // The bound port (the free one picked when the config asked for 0).
    int port() const;
    // "http://HOST:PORT/", where the web root's files are served.
    std::string siteUrl() const;
    // "http://HOST:PORT/lb/", the base address that games take as their webURL.
    std::string leaderboardUrl() const;

private:
    struct Impl;
    explicit ScoreService(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace scoreserver
