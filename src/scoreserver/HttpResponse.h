#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace scoreserver {

// An open file descriptor that is closed with its owner.
class FileHandle {
public:
    FileHandle() = default;
    explicit FileHandle(int fd) : fd_(fd) {}
    ~FileHandle();
    FileHandle(FileHandle&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    FileHandle& operator=(FileHandle&& other) noexcept;
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;

    // The descriptor; -1 when none is held.
    int get() const { return fd_; }

private:
    int fd_ = -1;
};

// What the HTTP layer sends back for one request: a text body, or a file read as it is sent.
struct HttpResponse {
    using Headers = std::vector<std::pair<std::string, std::string>>;

    int status = 200;
    std::string contentType = "text/plain; charset=utf-8";
    Headers headers;     // extra header lines (ETag, Retry-After, Access-Control-...)
    std::string body;    // sent when no file is set
    FileHandle file;     // sent from offset 0 for fileSize bytes, when set
    std::size_t fileSize = 0;
    bool headOnly = false;  // a HEAD: the head a GET would get, and no body
    std::string reason;     // why a request was refused, one line of text for the log

    // A reply of one line of text: the body is reason and a line feed.
    static HttpResponse text(int status, std::string reason, Headers extra = {});
    // The bytes of the body a GET would get.
    std::size_t contentLength() const { return file.get() >= 0 ? fileSize : body.size(); }
};

// The status line and header lines of response, ended by the empty line; "Connection:
// close" when close is set.
std::string responseHead(const HttpResponse& response, bool close);

// The reason phrase of a status code ("Not Found").
std::string_view statusPhrase(int status);

}  // namespace scoreserver
