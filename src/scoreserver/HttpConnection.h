#pragma once

// Asio's awaitable.hpp uses std::exchange without including <utility>.
#include <utility>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/thread_pool.hpp>

#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "scoreserver/HttpServer.h"
#include "scoreserver/RequestHeadScanner.h"

namespace scoreserver {

class HttpConnection;

// What connections of one network thread share with their server.
struct ConnectionContext {
    const HttpLimits& limits;
    boost::asio::thread_pool& workers;
    const HttpHandler& handler;
    const MemoryHandler& fromMemory;
    RequestLog& log;
    const std::atomic<bool>& stopping;
    std::function<void(HttpConnection&)> closed;  // once, on the connection's thread, as it closes
};

// One client connection, driven by its network thread: reads a request head (within the
// size and time limits), has a worker answer it, writes the reply, then reads the next one.
// Pipelined requests wait in the buffer and are answered in order; nothing more is read
// while a request is under way, so a connection holds one head and one reply at most.
class HttpConnection : public std::enable_shared_from_this<HttpConnection> {
public:
    HttpConnection(boost::asio::ip::tcp::socket socket, std::string address, std::string clientKey,
                   ConnectionContext& context);

    // Starts reading requests.
    void start();
    // The server is stopping: closes now unless a request is under way, which ends the connection after its reply.
    void stop();
    // Closes the socket now.
    void close();
    // What the per-client limits count this connection by.
    const std::string& clientKey() const { return clientKey_; }

private:
    enum class Phase { Waiting, Working, Writing, Lingering, Closed };

    void readMore();
    void onRead(const boost::system::error_code& ec, std::size_t bytes, std::size_t before);
    void processBuffered();
    void dispatch(HttpRequest request);
    void send(HttpResponse response);
    void writeOut();
    void onWritten(const boost::system::error_code& ec);
    void refuseHead(int status, const std::string& reason);
    void lingerThenClose();
    void discardUntilClosed();
    void arm(std::chrono::steady_clock::time_point deadline);
    void onTimeout();
    // The bytes of in_ that were read (in_ also holds the room of a read under way).
    std::string_view buffered() const;

    static constexpr std::size_t kNotReading = static_cast<std::size_t>(-1);

    boost::asio::ip::tcp::socket socket_;
    boost::asio::steady_timer timer_;
    std::string address_;
    std::string clientKey_;
    ConnectionContext& context_;
    Phase phase_ = Phase::Waiting;
    std::string in_;   // bytes read and not yet answered: the current head and any pipelined after it
    std::string out_;  // the part of the reply being written
    RequestHeadScanner scanner_;
    bool headClockRunning_ = false;
    bool closeAfterReply_ = false;
    FileHandle file_;  // the rest of a file reply
    std::size_t fileSize_ = 0;
    std::size_t fileSent_ = 0;
    std::size_t readingFrom_ = kNotReading;  // where a read under way puts its bytes in in_
    std::size_t discarded_ = 0;              // bytes dropped while lingering
    unsigned timerGeneration_ = 0;
};

}  // namespace scoreserver
