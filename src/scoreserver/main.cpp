// tepora-scores: serves leaderboards until SIGINT or SIGTERM.
#include <signal.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <iostream>
#include <mutex>

#include "scoreserver/LanAddresses.h"
#include "scoreserver/ScoreService.h"
#include "scoreserver/ServiceOptions.h"

namespace {

const char* kindName(scoreserver::LogKind kind) {
    switch (kind) {
        case scoreserver::LogKind::Access: return "info";
        case scoreserver::LogKind::Refused: return "warning";
        case scoreserver::LogKind::Fault: return "error";
    }
    return "info";
}

// "2026-12-23T17:20:01Z warning LINE" on standard error, one whole line at a time.
void stderrLog(scoreserver::LogKind kind, std::string_view line) {
    static std::mutex mutex;
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &utc);
    std::lock_guard lock(mutex);
    std::fprintf(stderr, "%s %s %.*s\n", stamp, kindName(kind), static_cast<int>(line.size()), line.data());
    std::fflush(stderr);
}

// Where the game page is, and on a wildcard address the ones a phone would open.
void logWebRoot(const scoreserver::ServiceConfig& config, const scoreserver::ScoreService& service) {
    stderrLog(scoreserver::LogKind::Access, "serving " + config.webRoot.string() + " at " + service.siteUrl());
    if (config.host != "0.0.0.0") return;
    for (const std::string& address : scoreserver::lanAddresses())
        stderrLog(scoreserver::LogKind::Access,
                  "on this network: http://" + address + ":" + std::to_string(service.port()) + "/");
}

// Each connection takes a descriptor: use all that the system grants.
void raiseOpenFileLimit() {
    rlimit files{};
    if (::getrlimit(RLIMIT_NOFILE, &files) != 0 || files.rlim_cur == files.rlim_max) return;
    files.rlim_cur = files.rlim_max;
    ::setrlimit(RLIMIT_NOFILE, &files);
}

}  // namespace

int main(int argc, char** argv) {
    auto parsed = scoreserver::parseServiceOptions(argc, argv, std::cout, std::cerr);
    if (!parsed.config) return parsed.exitCode;

    // Blocked before any thread starts, so that only the sigwait below receives them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    ::signal(SIGPIPE, SIG_IGN);
    raiseOpenFileLimit();

    parsed.config->log = stderrLog;
    std::string error;
    auto service = scoreserver::ScoreService::start(*parsed.config, error);
    if (!service) {
        stderrLog(scoreserver::LogKind::Fault, "cannot start: " + error);
        return 1;
    }
    stderrLog(scoreserver::LogKind::Access, "listening on " + service->leaderboardUrl() + " with " +
                                                std::to_string(parsed.config->boards.size()) + " board(s), scores in " +
                                                parsed.config->database.string());
    if (!parsed.config->webRoot.empty()) logWebRoot(*parsed.config, *service);
    int signal = 0;
    sigwait(&stopSignals, &signal);
    stderrLog(scoreserver::LogKind::Access, "stopping");
    service.reset();
    return 0;
}
