/*
 * Builds the head of a reply as text and owns the descriptor of a file reply. responseHead joins
 * the status phrase, the cached date, the body's type and length and the extra headers; the body
 * or file bytes are left to the caller. FileHandle passes its descriptor on by moves, so that one
 * owner closes it.
 */
#include "scoreserver/HttpResponse.h"

#include <unistd.h>

#include <array>
#include <ctime>

namespace scoreserver {

namespace {

constexpr std::array<std::pair<int, std::string_view>, 18> kPhrases{{
    {200, "OK"},
    {204, "No Content"},
    {301, "Moved Permanently"},
    {304, "Not Modified"},
    {400, "Bad Request"},
    {403, "Forbidden"},
    {404, "Not Found"},
    {405, "Method Not Allowed"},
    {408, "Request Timeout"},
    {413, "Content Too Large"},
    {414, "URI Too Long"},
    {429, "Too Many Requests"},
    {431, "Request Header Fields Too Large"},
    {500, "Internal Server Error"},
    {501, "Not Implemented"},
    {503, "Service Unavailable"},
    {505, "HTTP Version Not Supported"},
    {507, "Insufficient Storage"},
}};

// "Sat, 02 Jan 2027 20:41:26 GMT", formatted once a second per thread.
std::string_view httpDate() {
    // Thread-local, so no lock is needed; the returned view points into this buffer, which a later
    // call on the same thread may overwrite, so the caller copies it at once.
    thread_local std::time_t formattedAt = 0;
    thread_local std::array<char, 40> text{};
    thread_local std::size_t length = 0;
    std::time_t now = std::time(nullptr);
    if (now != formattedAt) {
        std::tm utc{};
        gmtime_r(&now, &utc);
        length = std::strftime(text.data(), text.size(), "%a, %d %b %Y %H:%M:%S GMT", &utc);
        formattedAt = now;
    }
    return {text.data(), length};
}

// 1xx, 204 and 304 replies have no body and say nothing of its length.
bool hasNoBody(int status) { return status < 200 || status == 204 || status == 304; }

}  // namespace

FileHandle::~FileHandle() {
    if (fd_ >= 0) ::close(fd_);
}

FileHandle& FileHandle::operator=(FileHandle&& other) noexcept {
    if (this != &other) {
        // The descriptor held so far is closed before the new one is taken. The source is left
        // with -1, so its destructor closes nothing.
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

HttpResponse HttpResponse::text(int status, std::string reason, Headers extra) {
    HttpResponse response;
    response.status = status;
    // The body needs its copy before reason is moved below. Only statuses from 400 up keep a
    // reason for the log: a 404 has one, a 301 does not.
    response.body = reason + "\n";
    response.headers = std::move(extra);
    if (status >= 400) response.reason = std::move(reason);
    return response;
}

std::string_view statusPhrase(int status) {
    for (const auto& [code, phrase] : kPhrases)
        if (code == status) return phrase;
    return "Unknown";
}

std::string responseHead(const HttpResponse& response, bool close) {
    std::string head;
    head.reserve(256);
    head.append("HTTP/1.1 ").append(std::to_string(response.status)).append(" ");
    head.append(statusPhrase(response.status)).append("\r\nDate: ").append(httpDate()).append("\r\n");
    // headOnly plays no part here: a HEAD for a body of 10 bytes still says "Content-Length: 10".
    if (!hasNoBody(response.status)) {
        head.append("Content-Type: ").append(response.contentType).append("\r\n");
        head.append("Content-Length: ").append(std::to_string(response.contentLength())).append("\r\n");
    }
    for (const auto& [name, value] : response.headers) head.append(name).append(": ").append(value).append("\r\n");
    if (close) head.append("Connection: close\r\n");
    head.append("\r\n");
    return head;
}

}  // namespace scoreserver
