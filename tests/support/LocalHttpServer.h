#pragma once

#include <httplib.h>

#include <string>
#include <thread>

namespace testsupport {

// A real HTTP server on 127.0.0.1 at a free port, run on its own thread for one test.
// Add routes through routes() before start(); the destructor stops it.
class LocalHttpServer {
public:
    LocalHttpServer() = default;
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    // The underlying server, for adding routes.
    httplib::Server& routes() { return server_; }
    // Binds a free port and starts serving; returns once requests are accepted.
    void start();
    // The bound port (0 before start).
    int port() const { return port_; }
    // "http://127.0.0.1:PORT" followed by path.
    std::string url(const std::string& path) const;

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
};

// A port on 127.0.0.1 that nothing listens on, so that connecting is refused.
int closedLocalPort();

}  // namespace testsupport
