#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Largest reply of a document or a page of leaderboard rows.
inline constexpr std::size_t kDocumentReplyLimit = std::size_t{1} << 20;
// Largest reply of a picture.
inline constexpr std::size_t kPictureReplyLimit = std::size_t{8} << 20;
// The cap that a transport gets for a request whose reply body is not wanted
// (HttpRequests::getStatus): the body is neither kept nor read on.
inline constexpr std::size_t kBodyIgnored = 0;

// Limits and locations shared by every request of one HttpRequests.
struct HttpConfig {
    long connectTimeoutMs = 5000;     // time allowed to make the connection
    long timeoutMs = 20000;           // time allowed for the whole request
    std::filesystem::path assetsDir;  // folder that "jar:file://...!/assets/NAME" addresses read from
};

// One GET request and, once done, its outcome. Filled in by HttpRequests::poll on the main thread.
struct HttpRequest {
    std::string url;                 // the address as asked for
    bool done = false;               // true once the request has ended, well or not
    std::string error;               // empty on success; the cause, or the status line for HTTP 400 and above
    long responseCode = 0;           // HTTP status; 200 for a local file read, 0 when nothing answered
    std::vector<std::uint8_t> body;  // the reply bytes (also kept for an HTTP error reply)

    // The body read as text.
    std::string text() const;
    // Same as done; for waiting code.
    bool isDone() const { return done; }
};

// Runs GET requests without blocking: http and https through the build's HttpTransport (libcurl),
// "file://PATH" and "jar:file://...!/assets/NAME" from disk. poll() is called once per frame
// on the main thread and is the only place where requests complete; there are no worker threads.
// A local file that cannot be read ends with an error text and responseCode 0; an address of
// any other form fails at the next poll without touching the network, and so does a host under
// the reserved .invalid domain, as no resolver could answer it. Every request that ends with an
// error is logged (info) with its address; secrets (Log::addSecret) are masked there and in
// the error text.
class HttpRequests {
public:
    explicit HttpRequests(HttpConfig cfg = {});
    // Ends every unfinished request with the error "Request aborted".
    ~HttpRequests();
    HttpRequests(const HttpRequests&) = delete;
    HttpRequests& operator=(const HttpRequests&) = delete;

    // Starts a GET of url; the result fills in during later polls. A reply (or
    // local file) of more than maxBytes ends the request with an error and no body.
    std::shared_ptr<HttpRequest> get(const std::string& url, std::size_t maxBytes = kDocumentReplyLimit);
    // Starts a GET whose reply body is not wanted: only whether it ends with an error
    // counts, however long the body, which is left unread and is not kept.
    std::shared_ptr<HttpRequest> getStatus(const std::string& url);
    // Moves transfers on and completes the requests that have ended. Never blocks.
    void poll();
    // True while some request has not completed.
    bool busy() const;
    // While offline, network requests that are started fail at the next poll as if no host could be
    // resolved; local files still read. Requests already under way are not affected.
    void setOffline(bool offline);
    // The current offline switch.
    bool offline() const;
    // False when this build's network removes "." and ".." segments from an address's path,
    // as a browser does; true when a path goes out exactly as written.
    bool sendsPathAsWritten() const;

    // Escapes text for a URL path: letters, digits and ( ) * - . _ ~ stay, a space becomes '+',
    // every other byte of the UTF-8 text becomes %xx in lowercase hexadecimal.
    static std::string escapeUrl(std::string_view text);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
