/*
 * Carries requests to the page and brings their outcomes back in two stages keyed by id. start
 * records a request and hands it to the page, arrived only stores the outcome, and poll finishes
 * the request and drops both entries. A request therefore counts as busy until the poll after its
 * outcome came in.
 */
#include "platform/browser/FetchTransport.h"

#include "engine/net/HttpStatus.h"
#include <algorithm>

#include "platform/browser/PageImports.h"

namespace platform::browser {

namespace {
FetchTransport* gLive = nullptr;

// Keeps a time-out between 1 ms and one day (86,400,000 ms), so zero or a negative setting becomes
// 1 and the result fits an int.
int clampMs(long ms) { return static_cast<int>(std::clamp<long>(ms, 1, 24L * 3600 * 1000)); }
}  // namespace

FetchTransport* FetchTransport::live() { return gLive; }

FetchTransport::~FetchTransport() {
    for (auto& [id, underway] : requests_) {
        tepora_fetch_cancel(id);
        engine::finishRequest(*underway.request, engine::kRequestAbortedError, 0);
    }
    // Another transport may have started a request since and become the live one; its pointer must
    // stay.
    if (gLive == this) gLive = nullptr;
}

void FetchTransport::start(const std::shared_ptr<engine::HttpRequest>& request, std::size_t maxBytes) {
    gLive = this;
    const int id = nextId_++;
    // Recorded before the page is called, because arrived drops outcomes whose id is not in this
    // map.
    requests_[id] = {request, maxBytes};
    // The page's cap is a double: any size the module can hold fits.
    tepora_fetch_start(id, request->url.data(), static_cast<int>(request->url.size()),
                       clampMs(config_.connectTimeoutMs), clampMs(config_.timeoutMs), static_cast<double>(maxBytes));
}

void FetchTransport::arrived(int id, long status, bool tooLarge, std::string text,
                             std::span<const std::uint8_t> body) {
    auto it = requests_.find(id);
    if (it == requests_.end()) return;
    // Checked here too, so that a page that read past the cap cannot hand over more.
    const bool ignored = it->second.maxBytes == engine::kBodyIgnored;
    // With a cap of 1000, a body of 1001 bytes is marked too large and stored empty; exactly 1000
    // passes.
    tooLarge = !ignored && (tooLarge || body.size() > it->second.maxBytes);
    if (ignored) body = {};
    arrived_[id] = {status, tooLarge, std::move(text),
                    tooLarge ? std::vector<std::uint8_t>{} : std::vector<std::uint8_t>(body.begin(), body.end())};
}

void FetchTransport::poll() {
    for (auto& [id, outcome] : arrived_) {
        auto it = requests_.find(id);
        if (it == requests_.end()) continue;
        engine::HttpRequest& r = *it->second.request;
        r.body = std::move(outcome.body);
        if (outcome.tooLarge) {
            engine::finishRequest(r, engine::tooLargeError(it->second.maxBytes), outcome.status);
        } else if (outcome.status == 0) {
            engine::finishRequest(r, outcome.text.empty() ? "Request failed" : outcome.text, 0);
        } else {
            // Rebuilds a status line such as "HTTP/1.1 404 Not Found" for the error text; HTTP/2
            // replies have no reason phrase, which leaves it empty.
            const std::string line =
                outcome.text.empty() ? "" : "HTTP/1.1 " + std::to_string(outcome.status) + " " + outcome.text;
            engine::finishRequest(r, outcome.status >= 400 ? engine::httpStatusError(line, outcome.status) : "",
                                  outcome.status);
        }
        requests_.erase(it);
    }
    arrived_.clear();
}

}  // namespace platform::browser
