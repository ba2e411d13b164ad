#include "scoreserver/ScoreService.h"

#include <httplib.h>
#include <sys/socket.h>

#include <chrono>
#include <optional>
#include <thread>

#include "scoreserver/CrossOrigin.h"
#include "scoreserver/OpenScoreStore.h"
#include "scoreserver/ScoreHandler.h"
#include "scoreserver/WebFileReply.h"
#include "scoreserver/WebRoot.h"

namespace scoreserver {

namespace {

// Any byte may follow "/lb/", also a decoded line feed, which '.' would not match.
constexpr const char* kLeaderboardRoute = R"(/lb/[\s\S]*)";
// Everything else, tried after the leaderboard route.
constexpr const char* kWebFileRoute = R"([\s\S]*)";
constexpr int kStartWaitMs = 2000;
// A client that connects and then stays silent holds a thread this long at most.
constexpr time_t kReadTimeoutSeconds = 5;
constexpr time_t kKeepAliveSeconds = 2;
// Requests are GETs; a body is never read.
constexpr std::size_t kMaxBodyBytes = 1024;
// The library listens with a queue of 5, so a burst of games connecting at once would
// wait a second for the retried handshake; the kernel caps this at its own maximum.
constexpr int kListenBacklog = 256;

LogKind kindOf(int status) {
    if (status >= 500) return LogKind::Fault;
    return status >= 400 ? LogKind::Refused : LogKind::Access;
}

// Writes a handler's reply into the library's response.
void send(const Reply& reply, httplib::Response& res) {
    res.status = reply.status;
    res.set_content(reply.body, "text/plain; charset=utf-8");
    for (const auto& [name, value] : reply.headers) res.set_header(name, value);
}

// The reason that error replies carry as their body, on one line.
std::string reasonOf(const httplib::Response& res) {
    if (res.status < 400) return "";
    std::string reason = res.body.substr(0, res.body.find('\n'));
    return reason.empty() ? "" : " (" + reason + ")";
}

}  // namespace

struct ScoreService::Impl {
    ServiceConfig config;
    std::unique_ptr<ScoreStore> database;
    std::unique_ptr<ScoreHandler> handler;
    std::optional<WebRoot> webRoot;
    httplib::Server server;
    std::thread thread;
    int port = 0;
    int listenSocket = -1;

    void log(LogKind kind, const std::string& line) const {
        if (config.log) config.log(kind, line);
    }

    void configure() {
        int threads = config.threads > 0 ? config.threads : 1;
        server.new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<std::size_t>(threads)); };
        server.set_read_timeout(kReadTimeoutSeconds);
        server.set_write_timeout(kReadTimeoutSeconds);
        server.set_keep_alive_timeout(kKeepAliveSeconds);
        if (!config.keepAlive) server.set_keep_alive_max_count(1);
        server.set_payload_max_length(kMaxBodyBytes);
        server.set_socket_options([this](socket_t sock) {
            httplib::default_socket_options(sock);
            listenSocket = sock;  // the last socket tried is the one that was bound
        });
        server.Get(kLeaderboardRoute, [this](const httplib::Request& req, httplib::Response& res) {
            // The raw target, not the already decoded path: a name is decoded exactly once, here.
            send(handler->handle(req.target), res);
            allowAnyOrigin(res);
        });
        server.Get("/healthz",
                   [this](const httplib::Request&, httplib::Response& res) { send(handler->health(), res); });
        server.Options(kLeaderboardRoute, answerPreflight);
        if (webRoot) {
            server.Get(kWebFileRoute,
                       [this](const httplib::Request& req, httplib::Response& res) { sendWebFile(*webRoot, req, res); });
        }
        server.set_logger([this](const httplib::Request& req, const httplib::Response& res) {
            log(kindOf(res.status), req.remote_addr + " " + req.method + " " + handler->loggable(req.target) + " " +
                                        std::to_string(res.status) + reasonOf(res));
        });
    }

    bool bind(std::string& error) {
        if (config.port == 0) {
            port = server.bind_to_any_port(config.host);
        } else if (server.bind_to_port(config.host, config.port)) {
            port = config.port;
        }
        if (port > 0) {
            // Listening again on a listening socket only changes its queue length.
            ::listen(listenSocket, kListenBacklog);
            return true;
        }
        error = "cannot listen on " + config.host +
                (config.port == 0 ? " (no free port)" : " port " + std::to_string(config.port));
        return false;
    }

    bool run(std::string& error) {
        thread = std::thread([this] { server.listen_after_bind(); });
        auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kStartWaitMs);
        while (!server.is_running() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (server.is_running()) return true;
        error = "the HTTP server did not start";
        return false;
    }

    ~Impl() {
        server.stop();
        if (thread.joinable()) thread.join();
    }
};

std::unique_ptr<ScoreService> ScoreService::start(ServiceConfig config, std::string& error) {
    if (std::string problem = boardsProblem(config.boards); !problem.empty()) {
        error = problem;
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->config = std::move(config);
    if (!impl->config.webRoot.empty()) {
        impl->webRoot = WebRoot::open(impl->config.webRoot, error);
        if (!impl->webRoot) return nullptr;
    }
    const ServiceConfig& c = impl->config;
    impl->database = openScoreStore(c.database, {c.dbPool > 0 ? c.dbPool : c.threads, c.maxNamesPerBoard}, error);
    if (!impl->database) return nullptr;
    impl->handler = std::make_unique<ScoreHandler>(BoardList(impl->config.boards), *impl->database,
                                                   impl->config.limits);
    impl->configure();
    if (!impl->bind(error) || !impl->run(error)) return nullptr;
    return std::unique_ptr<ScoreService>(new ScoreService(std::move(impl)));
}

ScoreService::ScoreService(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

ScoreService::~ScoreService() = default;

int ScoreService::port() const { return impl_->port; }

std::string ScoreService::siteUrl() const {
    const std::string& host = impl_->config.host;
    bool ipv6 = host.find(':') != std::string::npos;
    return "http://" + (ipv6 ? "[" + host + "]" : host) + ":" + std::to_string(impl_->port) + "/";
}

std::string ScoreService::leaderboardUrl() const { return siteUrl() + "lb/"; }

}  // namespace scoreserver
