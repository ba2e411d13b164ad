/*
 * Runs a small TCP server whose replies go wrong in a way chosen by the URL. url() puts the
 * fault's name in the path, the accept loop gives every connection a thread, and serve() reads the
 * name back to pick the behaviour. All waiting is done in short slices that look at the stop flag,
 * except while a request head is being read, where a silent client is given up after 5 s.
 */
#include "support/FaultServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <stdexcept>

#include "support/LocalHttpServer.h"

namespace testsupport {

namespace {

// At this gap the 4096 body bytes of a trickled reply alone take about 205 s.
constexpr int kTrickleGapMs = 50;
constexpr int kPollMs = 20;

// The single table behind both the URL paths and the list of faults; a fault missing here makes
// faultName() throw.
const std::map<Fault, const char*>& names() {
    static const std::map<Fault, const char*> m{
        {Fault::Refused, "Refused"},           {Fault::Hang, "Hang"},       {Fault::Trickle, "Trickle"},
        {Fault::ServerError, "ServerError"},   {Fault::Garbage, "Garbage"}, {Fault::Oversized, "Oversized"},
        {Fault::RedirectLoop, "RedirectLoop"},
    };
    return m;
}

std::string okHeader(std::size_t length) {
    return "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nContent-Length: " +
           std::to_string(length) + "\r\nConnection: close\r\n\r\n";
}

// Reads up to the end of the request head; the path of its request line, or empty.
std::string readRequestPath(int fd) {
    std::string head;
    char buf[4096];
    // A head may arrive in several pieces, so reading goes on until the blank line; the size limit
    // ends it for a client that never sends one.
    while (head.find("\r\n\r\n") == std::string::npos && head.size() < 65536) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 5000) <= 0) return {};
        ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n <= 0) return {};
        head.append(buf, static_cast<std::size_t>(n));
    }
    // The path lies between the first two spaces: "GET /Hang/a.png HTTP/1.1" gives "/Hang/a.png".
    auto first = head.find(' ');
    auto second = head.find(' ', first + 1);
    if (first == std::string::npos || second == std::string::npos) return {};
    return head.substr(first + 1, second - first - 1);
}

// Segment index of "/a/b/c" ("a" is 0); "" past the end.
std::string pathSegment(const std::string& path, std::size_t index) {
    // For "/Oversized/5000" and index 1, the search from 1 finds the slash at 10, begin becomes 11
    // and the result is "5000". With no further slash the length is huge, and substr cuts it at
    // the end.
    std::size_t begin = 1;
    for (std::size_t i = 0; i < index; ++i) {
        begin = path.find('/', begin);
        if (begin == std::string::npos) return {};
        ++begin;
    }
    // substr throws when it starts past the end, which an empty path would cause because begin is
    // already 1.
    if (begin > path.size()) return {};
    return path.substr(begin, path.find('/', begin) - begin);
}

}  // namespace

const char* faultName(Fault fault) { return names().at(fault); }

const std::vector<Fault>& allFaults() {
    static const std::vector<Fault> all = [] {
        std::vector<Fault> v;
        for (const auto& [fault, name] : names()) v.push_back(fault);
        return v;
    }();
    return all;
}

FaultServer::FaultServer() : refusedPort_(closedLocalPort()) {
    listenFd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    if (listenFd_ < 0) throw std::runtime_error("socket failed");
    int yes = 1;
    ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    // The port stays 0, so the system picks a free one, which getsockname then reports.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(listenFd_, 64) != 0 ||
        ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
        ::close(listenFd_);
        throw std::runtime_error("cannot listen on 127.0.0.1");
    }
    port_ = ntohs(addr.sin_port);
    // Started last, once the socket listens and the port is known, so an exception above leaves no
    // running thread behind.
    acceptor_ = std::thread([this] { acceptLoop(); });
}

FaultServer::~FaultServer() {
    // The order matters: once the acceptor has been joined nothing can add to connections_, so the
    // threads can be joined without the lock.
    stopping_ = true;
    acceptor_.join();
    ::close(listenFd_);
    for (auto& t : connections_) t.join();
}

std::string FaultServer::url(Fault fault, std::size_t oversizeBytes) const {
    const int port = fault == Fault::Refused ? refusedPort_ : port_;
    std::string path = std::string("/") + faultName(fault);
    if (fault == Fault::Oversized) path += "/" + std::to_string(oversizeBytes);
    return "http://127.0.0.1:" + std::to_string(port) + path;
}

void FaultServer::acceptLoop() {
    while (!stopping_) {
        pollfd p{listenFd_, POLLIN, 0};
        // The time-out brings the loop back to the stop flag every 20 ms even if no client
        // connects.
        if (::poll(&p, 1, kPollMs) <= 0) continue;
        int fd = ::accept(listenFd_, nullptr, nullptr);
        if (fd < 0) continue;
        std::lock_guard lock(mutex_);
        connections_.emplace_back([this, fd] {
            serve(fd);
            ::close(fd);
        });
    }
}

bool FaultServer::pause(int ms) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    // Sleeps at most 5 ms at a time, so a stop cuts a long pause short.
    while (!stopping_ && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(std::min(ms, 5)));
    return !stopping_;
}

bool FaultServer::send(int fd, const std::string& bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        if (stopping_) return false;
        pollfd p{fd, POLLOUT, 0};
        if (::poll(&p, 1, kPollMs) <= 0) continue;
        // MSG_NOSIGNAL turns a closed peer into an error return; without it SIGPIPE would end the
        // test process. A partial send is normal, and the loop continues from the bytes already
        // sent.
        ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return false;
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

void FaultServer::serve(int fd) {
    const std::string path = readRequestPath(fd);
    // Only the first segment chooses the fault, so file names appended by a client do not change
    // it.
    const std::string name = pathSegment(path, 0);
    if (name == faultName(Fault::Hang)) {
        while (pause(kPollMs)) {
        }
    } else if (name == faultName(Fault::Trickle)) {
        const std::string reply = okHeader(4096) + std::string(4096, 't');
        for (char c : reply)
            if (!send(fd, std::string(1, c)) || !pause(kTrickleGapMs)) return;
    } else if (name == faultName(Fault::ServerError)) {
        send(fd, "HTTP/1.1 500 Internal Server Error\r\nContent-Length: 5\r\nConnection: close\r\n\r\noops!");
    } else if (name == faultName(Fault::Garbage)) {
        static constexpr char kGarbage[] = "\x16\x03\x01\x00\xa5\xff\xfe garbage \0\r\n\r\n\x89PNG";
        // The length is given explicitly because the bytes contain a NUL, at which a plain C
        // string would end; the - 1 drops only the terminator.
        send(fd, std::string(kGarbage, sizeof kGarbage - 1));
    } else if (name == faultName(Fault::Oversized)) {
        // No length announced: the cap has to hold while the bytes stream in.
        const std::size_t size = std::strtoul(pathSegment(path, 1).c_str(), nullptr, 10);
        if (!send(fd,
                  "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nConnection: close\r\n\r\n"))
            return;
        const std::string block(64 * 1024, 'x');
        // The last block is cut to fit: 100000 bytes go out as 65536 and 34464, and a size of 0
        // sends the header alone.
        for (std::size_t sent = 0; sent < size; sent += block.size())
            if (!send(fd, block.substr(0, std::min(block.size(), size - sent)))) return;
    } else if (name == faultName(Fault::RedirectLoop)) {
        // Sends back the full path it was asked for, so following the redirect repeats the same
        // request.
        send(fd, "HTTP/1.1 302 Found\r\nLocation: " + path +
                     "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    } else {
        send(fd, "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    }
}

}  // namespace testsupport
