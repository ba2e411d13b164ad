#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "scoreserver/HttpRequest.h"
#include "scoreserver/HttpResponse.h"
#include "scoreserver/RequestLog.h"

namespace scoreserver {

// How long and how much the HTTP layer waits for and holds per client.
struct HttpLimits {
    std::chrono::milliseconds idleTimeout{5000};   // a connection waiting for its next request
    std::chrono::milliseconds headTimeout{5000};   // from a request's first byte to its end
    std::chrono::milliseconds writeTimeout{10000}; // a reply the client does not read
    std::chrono::milliseconds drainTimeout{1500};  // at a stop, for requests under way
    int maxConnections = 10'000;
    int maxConnectionsPerClient = 64;
    int networkThreads = 2;  // read and write sockets; never wait on the storage
    int workerThreads = 8;   // run the handler (the storage), off the network threads
    bool keepAlive = true;   // false closes each connection after its reply
};

// Answers one request; runs on a worker thread, several at once.
using HttpHandler = std::function<HttpResponse(const HttpRequest&)>;
// Answers a request from memory, without waiting on anything, on the network thread; none
// when the request needs a worker. Saves the two thread hand-offs a worker costs.
using MemoryHandler = std::function<std::optional<HttpResponse>(const HttpRequest&)>;

// An event-driven HTTP/1.1 server: keep-alive, pipelined requests answered in order, each
// reply written in one send, request heads bounded in size and time, connections capped
// per client. Requests carry no body.
class HttpServer {
public:
    // Listens on host:port (0: a free port) and serves until destroyed. Null, with the
    // cause in error, when the address cannot be listened on (also when the port is taken).
    // fromMemory (optional) is asked first for each request.
    static std::unique_ptr<HttpServer> start(const std::string& host, int port, const HttpLimits& limits,
                                             HttpHandler handler, MemoryHandler fromMemory, RequestLog& log,
                                             std::string& error);

    // Stops accepting, lets requests under way finish for drainTimeout, then closes the
    // rest and joins every thread.
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // The port listened on.
    int port() const;

private:
    struct Impl;
    explicit HttpServer(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace scoreserver
