#include "scoreserver/RawConnection.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>

namespace scoreserver::testing {

namespace {

std::size_t contentLength(const std::string& head) {
    std::string length = headerOf(head, "Content-Length");
    return length.empty() ? 0 : std::stoul(length);
}

}  // namespace

RawConnection::RawConnection(int port, const std::string& source) {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in from{};
    from.sin_family = AF_INET;
    ::inet_pton(AF_INET, source.c_str(), &from.sin_addr);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<uint16_t>(port));
    ::inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
    if (::bind(fd_, reinterpret_cast<sockaddr*>(&from), sizeof from) != 0 ||
        ::connect(fd_, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

RawConnection::~RawConnection() {
    if (fd_ >= 0) ::close(fd_);
}

bool RawConnection::send(const std::string& bytes) {
    for (std::size_t sent = 0; sent < bytes.size();) {
        ssize_t n = ::send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return false;
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

bool RawConnection::readSome(std::chrono::steady_clock::time_point deadline) {
    if (closed_) return false;
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd p{fd_, POLLIN, 0};
    if (left.count() <= 0 || ::poll(&p, 1, static_cast<int>(left.count())) <= 0) return false;
    char buffer[16384];
    ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
    if (n <= 0) {
        closed_ = true;
        return false;
    }
    in_.append(buffer, static_cast<std::size_t>(n));
    return true;
}

bool RawConnection::takeReply(std::string& reply) {
    std::size_t headEnd = in_.find("\r\n\r\n");
    if (headEnd == std::string::npos) return false;
    std::string head = in_.substr(0, headEnd + 4);
    int status = statusOf(head);
    // A reply to HEAD also carries a Content-Length, but no body: the test reads those with unread().
    std::size_t length = (status == 204 || status == 304) ? 0 : contentLength(head);
    if (in_.size() < head.size() + length) return false;
    reply = in_.substr(0, head.size() + length);
    in_.erase(0, reply.size());
    return true;
}

std::vector<std::string> RawConnection::replies(std::size_t count, std::chrono::milliseconds wait) {
    auto deadline = std::chrono::steady_clock::now() + wait;
    std::vector<std::string> out;
    std::string reply;
    while (out.size() < count) {
        if (takeReply(reply)) {
            out.push_back(reply);
            continue;
        }
        if (!readSome(deadline)) break;
    }
    return out;
}

bool RawConnection::closedWithin(std::chrono::milliseconds wait) {
    auto deadline = std::chrono::steady_clock::now() + wait;
    while (readSome(deadline)) {
    }
    return closed_;
}

int statusOf(const std::string& reply) {
    if (!reply.starts_with("HTTP/1.")) return 0;
    return std::atoi(reply.c_str() + 9);
}

std::string bodyOf(const std::string& reply) {
    std::size_t headEnd = reply.find("\r\n\r\n");
    return headEnd == std::string::npos ? "" : reply.substr(headEnd + 4);
}

std::string headerOf(const std::string& reply, const std::string& name) {
    std::string lowerReply = reply.substr(0, reply.find("\r\n\r\n"));
    std::string lowerName = "\r\n" + name + ":";
    auto lower = [](std::string& s) {
        std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    };
    lower(lowerReply);
    lower(lowerName);
    std::size_t at = lowerReply.find(lowerName);
    if (at == std::string::npos) return "";
    std::size_t start = reply.find_first_not_of(' ', at + lowerName.size());
    return reply.substr(start, reply.find("\r\n", start) - start);
}

}  // namespace scoreserver::testing
