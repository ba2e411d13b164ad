/*
 * Runs an HTTP server on a thread of its own at a free local port. Routes are added first; start()
 * then binds, launches the thread and returns once the server is running, and the destructor stops
 * it and joins.
 */
#include "support/LocalHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace testsupport {

LocalHttpServer::~LocalHttpServer() {
    server_.stop();
    // Not joinable if start() was never called or failed to bind.
    if (thread_.joinable()) thread_.join();
}

void LocalHttpServer::start() {
    // Binding happens here and not on the thread, so the port is known before anyone asks for a
    // URL.
    port_ = server_.bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("cannot bind a local port");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // Polls for up to about 2 s, 1000 rounds of 2 ms.
    for (int i = 0; i < 1000 && !server_.is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    if (!server_.is_running()) throw std::runtime_error("local server did not start");
}

std::string LocalHttpServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

// Binding port 0 picks a free port; closing the socket leaves it free and unlistened.
int closedLocalPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) throw std::runtime_error("socket failed");
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    bool ok = ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
              ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) == 0;
    ::close(fd);
    if (!ok) throw std::runtime_error("cannot find a free port");
    return ntohs(addr.sin_port);
}

}  // namespace testsupport
