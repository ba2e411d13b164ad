#pragma once

#include <memory>

#include "engine/net/WebTransport.h"

namespace engine {

// Network requests through libcurl's multi interface, polled on the main thread:
// the path sent as given (dot segments kept), redirects followed (http and https
// only), the configured time-outs, the final status line as the error text of an
// HTTP error reply.
class CurlTransport : public WebTransport {
public:
    // Null, with an error line, when libcurl cannot start.
    static std::unique_ptr<CurlTransport> make(WebConfig cfg);
    ~CurlTransport() override;

    void start(const std::shared_ptr<WebRequest>& request, std::size_t maxBytes) override;
    void poll() override;
    bool busy() const override;

private:
    CurlTransport();
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace engine
