#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/net/HttpTransport.h"

namespace platform::browser {

// Network requests through the page's fetch, with the engine's two time-outs:
// the connect time-out until the reply's headers arrive, the whole-request one
// until its body is in (both by AbortController in the page). The page reports
// each outcome between frames; it is kept until the next poll, the only place
// where requests complete, as on the desktop.
class FetchTransport : public engine::HttpTransport {
public:
    explicit FetchTransport(engine::HttpConfig config) : config_(std::move(config)) {}
    // Ends every unfinished request with the error "Request aborted".
    ~FetchTransport() override;

    void start(const std::shared_ptr<engine::HttpRequest>& request, std::size_t maxBytes) override;
    void poll() override;
    bool busy() const override { return !requests_.empty(); }
    // fetch() parses every address by the URL rules, which drop "." and ".." segments.
    bool sendsPathAsWritten() const override { return false; }

    // The page's outcome of request id: an HTTP status (0 when nothing answered),
    // the status text (or the cause of a failure) and the body; tooLarge when the
    // reply went past the request's cap (the page then stopped reading it).
    void arrived(int id, long status, bool tooLarge, std::string text, std::span<const std::uint8_t> body);
    // The transport the page's outcomes go to; null when none is live.
    static FetchTransport* live();

private:
    struct Outcome {
        long status = 0;
        bool tooLarge = false;
        std::string text;
        std::vector<std::uint8_t> body;
    };
    engine::HttpConfig config_;
    struct Underway {
        std::shared_ptr<engine::HttpRequest> request;
        std::size_t maxBytes = 0;
    };
    std::map<int, Underway> requests_;
    std::map<int, Outcome> arrived_;
    int nextId_ = 1;
};

}  // namespace platform::browser
