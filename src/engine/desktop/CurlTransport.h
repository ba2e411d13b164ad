#pragma once

#include <memory>

#include "engine/net/HttpTransport.h"

namespace engine {

// Network requests through libcurl's multi interface, polled on the main thread:
// the path sent as given (dot segments kept), redirects followed (http and https
// only), the configured time-outs, the final status line as the error text of an
// HTTP error reply.
class CurlTransport : public HttpTransport {
public:
    // Null, with an error line, when libcurl cannot start.
    static std::unique_ptr<CurlTransport> make(HttpConfig cfg);
    ~CurlTransport() override;

    void start(const std::shared_ptr<HttpRequest>& request, std::size_t maxBytes) override;
    void poll() override;
    bool busy() const override;

private:
    CurlTransport();
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace engine
