#pragma once

#include <atomic>
#include <cstddef>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

// The ways a server on the network can let a request down.
enum class Fault {
    Refused,       // nothing listens on the port
    Hang,          // takes the request and never answers
    Trickle,       // a valid reply, one byte at a time, slower than any time-out
    ServerError,   // HTTP 500
    Garbage,       // bytes that are not HTTP, then the connection closes
    Oversized,     // a 200 reply larger than the size cap of its kind
    RedirectLoop,  // a redirect to itself, for ever
};

// Name of a fault for test output ("Trickle").
const char* faultName(Fault fault);
// Every fault, for tables of cases.
const std::vector<Fault>& allFaults();

// A bad HTTP server on 127.0.0.1 at a free port, speaking raw TCP so that it can
// misbehave below HTTP too. Each connection gets its own thread; the destructor
// closes everything, also connections still hanging or trickling.
class FaultServer {
public:
    FaultServer();
    ~FaultServer();
    FaultServer(const FaultServer&) = delete;
    FaultServer& operator=(const FaultServer&) = delete;

    // The address at which the fault happens. Anything a client appends after a "/" gets
    // the same fault (a game can add its own file names). An oversized reply is oversizeBytes long.
    std::string url(Fault fault, std::size_t oversizeBytes = 0) const;

private:
    void acceptLoop();
    void serve(int fd);
    // Sends bytes unless the server is stopping; false when the peer went away.
    bool send(int fd, const std::string& bytes);
    // Waits up to ms, or less when the server stops; false when stopping.
    bool pause(int ms);

    int listenFd_ = -1;
    int port_ = 0;
    int refusedPort_ = 0;
    std::atomic<bool> stopping_{false};
    std::thread acceptor_;
    std::mutex mutex_;
    std::vector<std::thread> connections_;
};

}  // namespace testsupport
