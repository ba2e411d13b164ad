// tepora-scores: serves leaderboards until SIGINT or SIGTERM.
#include <signal.h>
#include <sys/resource.h>

#include <iostream>

#include "scoreserver/LanAddresses.h"
#include "scoreserver/ScoreService.h"
#include "scoreserver/ServiceOptions.h"
#include "scoreserver/StoreLocation.h"
#include "scoreserver/StderrLog.h"

namespace {

using scoreserver::LogKind;

// Where the game page is, and on a wildcard address the ones a phone would open.
void logWebRoot(scoreserver::StderrLog& log, const scoreserver::ServiceConfig& config,
                const scoreserver::ScoreService& service) {
    log.announce(LogKind::Access, "serving " + config.webRoot.string() + " at " + service.siteUrl());
    if (config.host != "0.0.0.0") return;
    for (const std::string& address : scoreserver::lanAddresses())
        log.announce(LogKind::Access, "on this network: http://" + address + ":" + std::to_string(service.port()) + "/");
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

    scoreserver::StderrLog log;
    parsed.config->log = log.sink();
    std::string error;
    auto service = scoreserver::ScoreService::start(*parsed.config, error);
    if (!service) {
        log.announce(LogKind::Fault, "cannot start: " + error);
        return 1;
    }
    log.announce(LogKind::Access, "listening on " + service->leaderboardUrl() + " with " +
                                      std::to_string(parsed.config->boards.size()) + " board(s), scores in " +
                                      scoreserver::maskedLocation(parsed.config->database));
    if (!parsed.config->webRoot.empty()) logWebRoot(log, *parsed.config, *service);
    int signal = 0;
    sigwait(&stopSignals, &signal);
    log.announce(LogKind::Access, "stopping");
    service.reset();
    return 0;
}
