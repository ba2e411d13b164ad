#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace scoreserver::testing {

// One TCP connection to 127.0.0.1:port written and read byte for byte, for what an HTTP
// client library would not send: pipelined requests, slow or oversized heads.
class RawConnection {
public:
    // Connects from source (another loopback address, such as 127.0.0.2, counts as another client).
    explicit RawConnection(int port, const std::string& source = "127.0.0.1");
    ~RawConnection();
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    // Whether the connection was made.
    bool connected() const { return fd_ >= 0; }
    // Writes all of bytes; false once the server has closed the connection.
    bool send(const std::string& bytes);
    // Reads until count whole replies have come, the server closes, or wait passes.
    std::vector<std::string> replies(std::size_t count, std::chrono::milliseconds wait = std::chrono::seconds(5));
    // True when the server closes the connection within wait (what was sent meanwhile is read and kept).
    bool closedWithin(std::chrono::milliseconds wait);
    // Everything read so far and not yet taken as a reply.
    const std::string& unread() const { return in_; }

private:
    bool readSome(std::chrono::steady_clock::time_point deadline);
    bool takeReply(std::string& reply);

    int fd_ = -1;
    bool closed_ = false;
    std::string in_;
};

// The status code of a reply ("HTTP/1.1 200 OK..." gives 200); 0 when it has none.
int statusOf(const std::string& reply);
// The body of a reply (after its empty line).
std::string bodyOf(const std::string& reply);
// The value of header name (any case) in a reply; "" when it is missing.
std::string headerOf(const std::string& reply, const std::string& name);

}  // namespace scoreserver::testing
