/*
 * Accepts connections on the first network loop, deals them out to the loops in turn and shuts
 * everything down in order. HttpServer::start binds the port with listen and then has run create
 * the workers, loops and threads; admit counts each connection before its loop creates it, and the
 * closed callback uncounts it. Each loop's connection set belongs to its own thread, so other
 * threads reach it by posting to the loop. The atomic stopping flag and the counter are shared by
 * the threads, and stop waits on the counter before it forces connections closed.
 */
#include "scoreserver/HttpServer.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/address.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/executor_work_guard.hpp>

#include <sys/resource.h>

#include <optional>
#include <thread>
#include <unordered_set>
#include <vector>

#include "scoreserver/ConnectionCounter.h"
#include "scoreserver/HttpConnection.h"

namespace scoreserver {

namespace {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;

constexpr int kListenBacklog = 1024;
// Descriptors kept for the database, the log and the listening socket.
constexpr rlim_t kSpareDescriptors = 64;
constexpr auto kAcceptRetry = std::chrono::milliseconds(100);
constexpr auto kHousekeeping = std::chrono::seconds(1);
// Sent as it stands, so Content-Length must match the text: "too many connections" is 20
// characters and the line feed makes 21.
constexpr std::string_view kTooManyConnections =
    "HTTP/1.1 503 Service Unavailable\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Length: 21\r\n"
    "Retry-After: 1\r\nConnection: close\r\n\r\ntoo many connections\n";

// IPv6 clients get a /64 each, so they are counted by it rather than by address.
std::string clientKeyOf(const asio::ip::address& address) {
    if (!address.is_v6()) return address.to_string();
    asio::ip::address_v6 v6 = address.to_v6();
    // A mapped address is counted as plain IPv4; otherwise all IPv4 clients that arrive in this
    // form would fall into one /64 and share one client's limit.
    if (v6.is_v4_mapped()) return asio::ip::make_address_v4(asio::ip::v4_mapped, v6).to_string();
    asio::ip::address_v6::bytes_type bytes = v6.to_bytes();
    // The /64 prefix is the first 8 of the 16 bytes; zeroing the rest gives every address of one
    // network the same key.
    std::fill(bytes.begin() + 8, bytes.end(), 0);
    return asio::ip::address_v6(bytes).to_string() + "/64";
}

// One network thread with the connections it drives.
struct NetworkLoop {
    asio::io_context io{1};
    // Keeps io.run() from returning while the loop has no connections and so no work.
    asio::executor_work_guard<asio::io_context::executor_type> guard = asio::make_work_guard(io);
    // Plain pointers that own nothing: the closed callback must erase a connection before it is
    // destroyed.
    std::unordered_set<HttpConnection*> connections;  // touched on this loop's thread only
    // Empty until run() fills it, as it refers to the worker pool, which is made there.
    std::optional<ConnectionContext> context;
    std::thread thread;

    // Calls act on every connection, on this loop's thread.
    template <typename Act>
    void forEachConnection(Act act) {
        asio::post(io, [this, act] {
            // Works on a copy, because act may close a connection, and its closed callback then
            // erases it from the set being walked.
            std::vector<HttpConnection*> all(connections.begin(), connections.end());
            for (HttpConnection* c : all) act(*c);
        });
    }
};

}  // namespace

struct HttpServer::Impl {
    HttpLimits limits;
    HttpHandler handler;
    MemoryHandler fromMemory;
    RequestLog& log;
    std::atomic<bool> stopping{false};
    ConnectionCounter counter;
    // Declared before what runs on them: sockets, timers and queued work go first.
    std::vector<std::unique_ptr<NetworkLoop>> loops;
    std::optional<asio::thread_pool> workers;
    std::optional<tcp::acceptor> acceptor;
    std::optional<asio::steady_timer> acceptRetry;
    std::optional<asio::steady_timer> housekeeping;
    std::size_t nextLoop = 0;
    int port = 0;

    // The limits are copied, so they can be lowered later, but the log is held by reference and
    // must outlive the server.
    Impl(const HttpLimits& l, HttpHandler h, MemoryHandler m, RequestLog& rl)
        : limits(l), handler(std::move(h)), fromMemory(std::move(m)), log(rl) {}

    // Runs on the caller's thread before any loop is started, so a failure can be reported through
    // error. Only the first address that the host resolves to is used.
    bool listen(const std::string& host, int wantedPort, std::string& error) {
        loops.push_back(std::make_unique<NetworkLoop>());
        acceptor.emplace(loops.front()->io);
        boost::system::error_code ec;
        tcp::resolver resolver(loops.front()->io);
        auto found = resolver.resolve(host, std::to_string(wantedPort), tcp::resolver::passive | tcp::resolver::numeric_service, ec);
        std::string where = host + " port " + std::to_string(wantedPort);
        if (ec || found.empty()) {
            error = "cannot listen on " + where + ": " + (ec ? ec.message() : "no such address");
            return false;
        }
        tcp::endpoint endpoint = found.begin()->endpoint();
        // SO_REUSEADDR lets a restart bind while old connections linger in TIME_WAIT; on
        // Linux it never lets a second server listen on the same port (SO_REUSEPORT would).
        if (acceptor->open(endpoint.protocol(), ec) || acceptor->set_option(tcp::acceptor::reuse_address(true), ec) ||
            acceptor->bind(endpoint, ec) || acceptor->listen(kListenBacklog, ec)) {
            error = "cannot listen on " + where + ": " + ec.message();
            return false;
        }
        // Read back from the socket because a wanted port of 0 lets the system choose one.
        port = acceptor->local_endpoint(ec).port();
        return true;
    }

    // Past the open-file limit accept() would fail in a loop: refuse with 503 before it.
    void fitConnectionsToDescriptors() {
        rlimit files{};
        if (::getrlimit(RLIMIT_NOFILE, &files) != 0 || files.rlim_cur == RLIM_INFINITY) return;
        // With a limit of 1024 descriptors 960 are usable, so a maxConnections of 2000 becomes
        // 960; a limit of 64 or less still leaves 1 connection.
        rlim_t usable = files.rlim_cur > kSpareDescriptors ? files.rlim_cur - kSpareDescriptors : 1;
        if (static_cast<rlim_t>(limits.maxConnections) > usable) limits.maxConnections = static_cast<int>(usable);
    }

    // The threads start last: accept() may pick any loop and admit() uses that loop's context, so
    // the list of loops and their contexts must be complete by then. The posted first accept
    // simply waits in its queue.
    void run() {
        fitConnectionsToDescriptors();
        workers.emplace(static_cast<std::size_t>(std::max(1, limits.workerThreads)));
        while (loops.size() < static_cast<std::size_t>(std::max(1, limits.networkThreads)))
            loops.push_back(std::make_unique<NetworkLoop>());
        for (auto& loop : loops) {
            NetworkLoop* self = loop.get();
            loop->context.emplace(ConnectionContext{limits, *workers, handler, fromMemory, log, stopping, [this, self](HttpConnection& c) {
                                                        self->connections.erase(&c);
                                                        // Done on each close, whatever caused it; the
                                                        // removal that brings the total to zero wakes
                                                        // stop().
                                                        counter.remove(c.clientKey());
                                                    }});
        }
        acceptRetry.emplace(loops.front()->io);
        housekeeping.emplace(loops.front()->io);
        asio::post(loops.front()->io, [this] {
            accept();
            tidy();
        });
        for (auto& loop : loops) {
            NetworkLoop* self = loop.get();
            loop->thread = std::thread([this, self] { runLoop(*self); });
        }
    }

    // An exception from a completion handler leaves io.run() but does not stop the io_context, so
    // it is logged and run() is called again for the other connections. A normal return ends the
    // thread.
    void runLoop(NetworkLoop& loop) {
        for (;;) {
            try {
                loop.io.run();
                return;
            } catch (const std::exception& e) {
                log.fault(std::string("network thread: ") + e.what());
            }
        }
    }

    // Writes the log's summary of lines held back, once a second.
    void tidy() {
        housekeeping->expires_after(kHousekeeping);
        housekeeping->async_wait([this](const boost::system::error_code& ec) {
            if (ec || stopping) return;
            log.flush();
            tidy();
        });
    }

    void accept() {
        // With 3 loops the accepts go to loops 0, 1, 2, 0 and so on. The socket belongs to the
        // chosen loop, but this handler runs on the first loop's thread, so nextLoop needs no
        // lock.
        NetworkLoop& loop = *loops[nextLoop++ % loops.size()];
        acceptor->async_accept(loop.io, [this, &loop](const boost::system::error_code& ec, tcp::socket socket) {
            if (stopping || ec == asio::error::operation_aborted) return;
            if (ec) {
                // Out of descriptors, most likely: wait rather than spin.
                log.fault("cannot accept a connection: " + ec.message());
                // No other accept is pending at this point, so this timer is what keeps the server
                // accepting after an error.
                acceptRetry->expires_after(kAcceptRetry);
                acceptRetry->async_wait([this](const boost::system::error_code& e) {
                    if (!e && !stopping) accept();
                });
                return;
            }
            admit(loop, std::move(socket));
            accept();
        });
    }

    // Counts the connection here, before its loop knows of it, so that accepts in quick succession
    // cannot pass the limits and stop() also waits for connections still on their way to a loop.
    void admit(NetworkLoop& loop, tcp::socket socket) {
        boost::system::error_code ec;
        tcp::endpoint peer = socket.remote_endpoint(ec);
        if (ec) return;
        std::string address = peer.address().to_string();
        std::string key = clientKeyOf(peer.address());
        if (!counter.tryAdd(key, limits.maxConnectionsPerClient, limits.maxConnections)) {
            refuseConnection(socket, address);
            return;
        }
        asio::post(loop.io, [this, &loop, socket = std::move(socket), address = std::move(address),
                             key = std::move(key)]() mutable {
            auto connection = std::make_shared<HttpConnection>(std::move(socket), std::move(address), std::move(key),
                                                               *loop.context);
            // The local shared pointer ends with this block; after that the read begun by start()
            // keeps the connection alive.
            loop.connections.insert(connection.get());
            // stop() may have gone through the set before this one was in it, so it is closed
            // here, which also takes it off the count.
            if (stopping) connection->close();
            else connection->start();
        });
    }

    // A short 503 written straight away (a fresh socket's buffer takes it), then closed.
    void refuseConnection(tcp::socket& socket, const std::string& address) {
        boost::system::error_code ec;
        // Non-blocking, so a slow client cannot hold up the thread that accepts for all loops.
        socket.non_blocking(true, ec);
        socket.write_some(asio::buffer(kTooManyConnections.data(), kTooManyConnections.size()), ec);
        socket.shutdown(tcp::socket::shutdown_send, ec);
        socket.close(ec);
        log.request(address, "", "", 503, "too many connections from this client or in all");
    }

    // Ends in stages: no new connections, then idle ones closed and busy ones given up to
    // drainTimeout, then the rest closed by force. The workers are joined before the loops stop,
    // because a running handler still posts its reply to a loop.
    void stop() {
        // Set before anything is posted, so that handlers running from here on see it and start no
        // new accept or request.
        stopping = true;
        // The acceptor and timers are used on the first loop's thread and are not thread-safe, so
        // they are closed there rather than from the caller's thread.
        asio::post(loops.front()->io, [this] {
            boost::system::error_code ec;
            acceptor->close(ec);
            acceptRetry->cancel();
            housekeeping->cancel();
        });
        for (auto& loop : loops) loop->forEachConnection([](HttpConnection& c) { c.stop(); });
        counter.waitForNone(std::chrono::steady_clock::now() + limits.drainTimeout);
        for (auto& loop : loops) loop->forEachConnection([](HttpConnection& c) { c.close(); });
        // Requests not yet started are dropped; the ones running finish.
        workers->stop();
        // Has no time limit of its own: a handler that is still running holds up the shutdown
        // until it returns.
        workers->join();
        for (auto& loop : loops) {
            loop->guard.reset();
            // Makes run() return without working off what is still queued, so the thread can be
            // joined.
            loop->io.stop();
            if (loop->thread.joinable()) loop->thread.join();
        }
        log.flush();
    }
};

std::unique_ptr<HttpServer> HttpServer::start(const std::string& host, int port, const HttpLimits& limits,
                                              HttpHandler handler, MemoryHandler fromMemory, RequestLog& log,
                                              std::string& error) {
    auto impl = std::make_unique<Impl>(limits, std::move(handler), std::move(fromMemory), log);
    // On failure no thread has been started, so impl can simply be destroyed, and error holds the
    // message.
    if (!impl->listen(host, port, error)) return nullptr;
    impl->run();
    return std::unique_ptr<HttpServer>(new HttpServer(std::move(impl)));
}

HttpServer::HttpServer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

// Blocks until the workers and network threads have ended, so it must not run on one of them, such
// as inside a handler: that thread would wait for itself.
HttpServer::~HttpServer() { impl_->stop(); }

int HttpServer::port() const { return impl_->port; }

}  // namespace scoreserver
