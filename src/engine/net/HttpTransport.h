#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "engine/net/HttpRequest.h"

namespace engine {

// Carries the network requests (http and https) of HttpRequests: libcurl on the
// desktop, the browser's fetch in the page. Requests complete only in poll().
class HttpTransport {
public:
    // Ends every unfinished request with the error "Request aborted".
    virtual ~HttpTransport() = default;
    // Starts a GET of request->url; a reply past maxBytes ends it with an error and no body.
    // With maxBytes kBodyIgnored the body is dropped unread and its size does not matter.
    virtual void start(const std::shared_ptr<HttpRequest>& request, std::size_t maxBytes) = 0;
    // Moves transfers on and completes the ones that have ended. Never blocks.
    virtual void poll() = 0;
    // True while a started request has not completed.
    virtual bool busy() const = 0;
    // False when the address's path is tidied before it is sent: a browser removes each
    // "." and ".." segment (and their %2e spellings) by the URL rules.
    virtual bool sendsPathAsWritten() const { return true; }
};

// The network transport of this build; null when this build has none (every
// network request then fails as if offline), with the cause logged.
std::unique_ptr<HttpTransport> makeHttpTransport(const HttpConfig& config);

// Marks a request done with its outcome; an error is logged, secrets masked.
void finishRequest(HttpRequest& request, std::string error, long responseCode);

// The error text of a reply that was larger than maxBytes.
std::string tooLargeError(std::size_t maxBytes);

// The error text of a request that was cut off by shutting down.
inline constexpr const char* kRequestAbortedError = "Request aborted";

}  // namespace engine
