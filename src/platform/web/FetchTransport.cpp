/*
 * Carries the engine's web requests through the page's fetch imports and pairs replies with
 * requests by id. start records a request and hands it to the page, arrived only stores the
 * outcome, and poll later finishes the request with it, so a reply takes effect when poll runs and
 * not when it comes in. Requests still open at destruction are cancelled and finished as aborted.
 */
#include "platform/web/FetchTransport.h"

#include "engine/HttpStatus.h"
#include <algorithm>

#include "platform/web/PageImports.h"

namespace platform::web {

namespace {
FetchTransport* gLive = nullptr;

int clampMs(long ms) { return static_cast<int>(std::clamp<long>(ms, 1, 24L * 3600 * 1000)); }
}  // namespace

FetchTransport* FetchTransport::live() { return gLive; }

FetchTransport::~FetchTransport() {
    for (auto& [id, request] : requests_) {
        tepora_fetch_cancel(id);
        engine::finishRequest(*request, engine::kRequestAbortedError, 0);
    }
    if (gLive == this) gLive = nullptr;
}

void FetchTransport::start(const std::shared_ptr<engine::WebRequest>& request) {
    gLive = this;
    const int id = nextId_++;
    // Recorded before the fetch starts, because arrived drops an id it does not find here.
    requests_[id] = request;
    tepora_fetch_start(id, request->url.data(), static_cast<int>(request->url.size()),
                       clampMs(config_.connectTimeoutMs), clampMs(config_.timeoutMs));
}

void FetchTransport::arrived(int id, long status, std::string text, std::span<const std::uint8_t> body) {
    if (!requests_.count(id)) return;
    arrived_[id] = {status, std::move(text), {body.begin(), body.end()}};
}

void FetchTransport::poll() {
    for (auto& [id, outcome] : arrived_) {
        auto it = requests_.find(id);
        if (it == requests_.end()) continue;
        engine::WebRequest& r = *it->second;
        r.body = std::move(outcome.body);
        // Status 0 is a failed fetch, with text as the cause. Otherwise text is the reason phrase:
        // 404 with "Not Found" gives "HTTP/1.1 404 Not Found".
        if (outcome.status == 0) {
            engine::finishRequest(r, outcome.text.empty() ? "Request failed" : outcome.text, 0);
        } else {
            const std::string line =
                outcome.text.empty() ? "" : "HTTP/1.1 " + std::to_string(outcome.status) + " " + outcome.text;
            engine::finishRequest(r, outcome.status >= 400 ? engine::httpStatusError(line, outcome.status) : "",
                                  outcome.status);
        }
        requests_.erase(it);
    }
    arrived_.clear();
}

}  // namespace platform::web
