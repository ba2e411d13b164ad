/*
 * Starts and owns the whole leaderboard service: it checks the config, then builds the database,
 * handler, log, router and HTTP server, each from those before it. A step that fails returns null
 * with its cause in error, and dropping Impl takes down what was built so far. Requests enter
 * through two callbacks that the server holds, one for its workers and one for answers from
 * memory, and both lead to the router.
 */
#include "scoreserver/ScoreService.h"

#include <algorithm>
#include <thread>

#include "scoreserver/HttpServer.h"
#include "scoreserver/OpenScoreStore.h"
#include "scoreserver/RequestLog.h"
#include "scoreserver/ScoreHandler.h"
#include "scoreserver/ServiceRouter.h"
#include "scoreserver/StoreLocation.h"
#include "scoreserver/WebRoot.h"

namespace scoreserver {

namespace {

constexpr std::chrono::milliseconds kSqliteListLifetime{250};

constexpr int kMaxNetworkThreads = 4;

HttpLimits httpLimits(const ServiceConfig& config) {
    HttpLimits limits;
    int cores = static_cast<int>(std::thread::hardware_concurrency());
    // hardware_concurrency may return 0 when the count is unknown, and the clamp then gives 1.
    // With 16 cores, half is 8, which is cut to 4.
    limits.networkThreads = config.networkThreads > 0 ? config.networkThreads : std::clamp(cores / 2, 1, kMaxNetworkThreads);
    limits.workerThreads = config.threads > 0 ? config.threads : 1;
    limits.keepAlive = config.keepAlive;
    limits.maxConnections = config.abuse.connections;
    limits.maxConnectionsPerClient = config.abuse.connectionsPerClient;
    limits.headTimeout = std::chrono::seconds(config.abuse.headTimeoutSeconds);
    limits.idleTimeout = std::chrono::seconds(config.abuse.idleTimeoutSeconds);
    return limits;
}

std::chrono::milliseconds listLifetime(const ServiceConfig& config) {
    // This tests whether a value is present, so a configured 0 is kept as 0 and does not fall
    // through to the default.
    if (config.listLifetime) return *config.listLifetime;
    return isPostgresUri(config.database) ? std::chrono::milliseconds(0) : kSqliteListLifetime;
}

}  // namespace

// Members in the order they are built; the server goes first, so no request is under way
// when the router, the handler and the database go.
struct ScoreService::Impl {
    ServiceConfig config;
    std::unique_ptr<ScoreStore> database;
    std::unique_ptr<ScoreHandler> handler;
    std::unique_ptr<RequestLog> log;
    std::unique_ptr<ServiceRouter> router;
    std::unique_ptr<HttpServer> server;
};

std::unique_ptr<ScoreService> ScoreService::start(ServiceConfig config, std::string& error) {
    if (std::string problem = boardsProblem(config.boards); !problem.empty()) {
        error = problem;
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    // The parameter is moved from here on, so the steps below read impl->config.
    impl->config = std::move(config);
    std::optional<WebRoot> webRoot;
    if (!impl->config.webRoot.empty()) {
        // Opened before the database, so a bad folder stops the start before any storage is
        // touched.
        webRoot = WebRoot::open(impl->config.webRoot, error);
        if (!webRoot) return nullptr;
    }
    const ServiceConfig& c = impl->config;
    impl->database = openScoreStore(c.database, {c.dbPool > 0 ? c.dbPool : c.threads, c.maxNamesPerBoard}, error);
    if (!impl->database) return nullptr;
    impl->handler = std::make_unique<ScoreHandler>(BoardList(impl->config.boards), *impl->database,
                                                   impl->config.limits, listLifetime(impl->config));
    const ScoreHandler& handler = *impl->handler;
    // The filter keeps a reference to the handler, which is declared before the log in Impl and so
    // outlives it.
    impl->log = std::make_unique<RequestLog>(impl->config.log, impl->config.abuse.refusedLogLinesPerSecond,
                                             [&handler](std::string_view target) { return handler.loggable(target); });
    impl->router = std::make_unique<ServiceRouter>(impl->config, handler, std::move(webRoot), *impl->log);
    ServiceRouter& router = *impl->router;
    // Last, because requests may arrive before this call returns and need a complete router.
    impl->server = HttpServer::start(impl->config.host, impl->config.port, httpLimits(impl->config),
                                     [&router](const HttpRequest& request) { return router.route(request); },
                                     [&router](const HttpRequest& request) { return router.routeFromMemory(request); },
                                     *impl->log, error);
    if (!impl->server) return nullptr;
    // The constructor is private, so make_unique could not call it.
    return std::unique_ptr<ScoreService>(new ScoreService(std::move(impl)));
}

ScoreService::ScoreService(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

// Defined here, where Impl is a complete type, as unique_ptr needs to delete it.
ScoreService::~ScoreService() = default;

// Asks the server, since the configured port may be 0.
int ScoreService::port() const { return impl_->server->port(); }

std::string ScoreService::siteUrl() const {
    const std::string& host = impl_->config.host;
    bool ipv6 = host.find(':') != std::string::npos;
    return "http://" + (ipv6 ? "[" + host + "]" : host) + ":" + std::to_string(port()) + "/";
}

std::string ScoreService::leaderboardUrl() const { return siteUrl() + "lb/"; }

}  // namespace scoreserver
