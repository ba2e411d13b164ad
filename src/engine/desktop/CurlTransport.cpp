/*
 * Runs HTTP requests side by side on libcurl's multi interface without blocking. start sets up an
 * easy handle and a Transfer for the request; each poll lets libcurl move data, which calls
 * onHeader and onBody, and then finishes the transfers that are done. Requests make progress only
 * while poll is called. Each handle points into its Transfer, so the Transfer must outlive the
 * handle and stay at one address.
 */
#include "engine/desktop/CurlTransport.h"

#include <curl/curl.h>

#include <array>
#include <map>

#include "engine/base/Log.h"
#include "engine/net/HttpStatus.h"

namespace engine {

namespace {

// libcurl wants one process-wide initialisation before the first handle.
void initCurlOnce() {
    struct Global {
        Global() { curl_global_init(CURL_GLOBAL_DEFAULT); }
        ~Global() { curl_global_cleanup(); }
    };
    // A function-local static is initialised once, at the first call, and cleaned up at program
    // exit.
    static Global global;
}

bool startsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// One network transfer under way.
struct Transfer {
    // Not freed with the Transfer: whoever drops a Transfer must clean up its handle first.
    CURL* easy = nullptr;
    std::shared_ptr<HttpRequest> request;
    std::size_t maxBytes = kDocumentReplyLimit;
    bool tooLarge = false;
    bool bodyLeft = false;  // a body that is not wanted began to arrive; the transfer stopped there
    std::string statusLine;
    std::array<char, CURL_ERROR_SIZE> errorBuffer{};
};

// Any return value other than n makes libcurl stop the transfer with a write error; the flags set
// here tell completeTransfer why it stopped.
std::size_t onBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    std::size_t n = size * count;
    if (t->maxBytes == kBodyIgnored) {
        t->bodyLeft = true;
        return CURL_WRITEFUNC_ERROR;
    }
    // Counted after decoding, so a small compressed reply cannot unpack into a huge one.
    if (n > t->maxBytes - t->request->body.size()) {
        t->tooLarge = true;
        return CURL_WRITEFUNC_ERROR;
    }
    // The body never grows past maxBytes, which keeps the subtraction above from wrapping: with a
    // limit of 1000 and 900 bytes held, at most 100 more are taken.
    t->request->body.insert(t->request->body.end(), data, data + n);
    return n;
}

// Keeps the last status line, so that after a redirect it is the final reply's.
std::size_t onHeader(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    std::size_t n = size * count;
    // libcurl's header data is not null-terminated, so the length must go along.
    std::string_view line(data, n);
    if (startsWith(line, "HTTP/")) {
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n' || line.back() == ' '))
            line.remove_suffix(1);
        t->statusLine = std::string(line);
    }
    return n;
}

}  // namespace

// Transfers are keyed by easy handle because that is what libcurl's completion messages carry.
struct CurlTransport::State {
    HttpConfig cfg;
    CURLM* multi = nullptr;
    std::map<CURL*, std::unique_ptr<Transfer>> transfers;

    CURL* makeEasy(Transfer& t) const;
    void completeTransfer(CURL* easy, CURLcode result);
};

// The handle keeps raw pointers to t and its error buffer, so t must not move or die before the
// handle is cleaned up. Returns null when libcurl gives no handle.
CURL* CurlTransport::State::makeEasy(Transfer& t) const {
    CURL* easy = curl_easy_init();
    if (!easy) return nullptr;
    curl_easy_setopt(easy, CURLOPT_URL, t.request->url.c_str());
    // The path goes out exactly as built: "/add/../0" (a player named "..") must not become "/0".
    curl_easy_setopt(easy, CURLOPT_PATH_AS_IS, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects are held to the same two protocols, so a reply cannot lead to a file: address, for
    // instance.
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    // Keeps libcurl from using signals, which would affect the whole process.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, cfg.connectTimeoutMs);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, cfg.timeoutMs);
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t.errorBuffer.data());
    // A reply that announces its size is refused before its body comes.
    if (t.maxBytes != kBodyIgnored)
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t.maxBytes));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, onHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &t);
    return easy;
}

// Turns libcurl's result into the request's outcome, then releases the handle and the Transfer.
void CurlTransport::State::completeTransfer(CURL* easy, CURLcode result) {
    auto it = transfers.find(easy);
    if (it == transfers.end()) return;
    Transfer& t = *it->second;
    long code = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &code);
    // Stopping at an unwanted body was deliberate, so it is no failure; the status code still
    // decides below, and a 404 remains an error.
    if (t.bodyLeft && result == CURLE_WRITE_ERROR) result = CURLE_OK;
    // The limit is hit either in onBody or by an announced size; the part already received is
    // dropped so that no cut-off body is passed on.
    if (t.tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
        t.request->body.clear();
        finishRequest(*t.request, tooLargeError(t.maxBytes), code);
    } else if (result != CURLE_OK) {
        // The error buffer has the more detailed text but may be empty; then the general text for
        // the result code serves.
        finishRequest(*t.request, t.errorBuffer[0] ? t.errorBuffer.data() : curl_easy_strerror(result), code);
    } else {
        finishRequest(*t.request, code >= 400 ? httpStatusError(t.statusLine, code) : "", code);
    }
    // The handle leaves the multi handle before its cleanup, and the Transfer goes last because
    // the handle points into it. t is dangling after the erase.
    curl_multi_remove_handle(multi, easy);
    curl_easy_cleanup(easy);
    transfers.erase(it);
}

std::unique_ptr<CurlTransport> CurlTransport::make(HttpConfig cfg) {
    initCurlOnce();
    CURLM* multi = curl_multi_init();
    if (!multi) {
        Log::error("Web requests: cannot start libcurl; every request will fail");
        return nullptr;
    }
    std::unique_ptr<CurlTransport> transport(new CurlTransport());
    transport->state_->cfg = std::move(cfg);
    transport->state_->multi = multi;
    return transport;
}

CurlTransport::CurlTransport() : state_(std::make_unique<State>()) {}

// Requests still under way are finished with the aborted error, so none is left pending. The multi
// handle goes last, after its easy handles.
CurlTransport::~CurlTransport() {
    for (auto& [easy, t] : state_->transfers) {
        finishRequest(*t->request, kRequestAbortedError, 0);
        curl_multi_remove_handle(state_->multi, easy);
        curl_easy_cleanup(easy);
    }
    curl_multi_cleanup(state_->multi);
}

void CurlTransport::start(const std::shared_ptr<HttpRequest>& request, std::size_t maxBytes) {
    auto t = std::make_unique<Transfer>();
    t->request = request;
    t->maxBytes = maxBytes;
    // The handle now points to *t; moving the unique_ptr into the map later leaves the Transfer
    // itself where it is.
    t->easy = state_->makeEasy(*t);
    if (!t->easy || curl_multi_add_handle(state_->multi, t->easy) != CURLM_OK) {
        if (t->easy) curl_easy_cleanup(t->easy);
        // On this path the request is already finished when start returns.
        return finishRequest(*request, "Cannot start the request", 0);
    }
    // The key is copied out first because t is empty once moved.
    CURL* key = t->easy;
    state_->transfers.emplace(key, std::move(t));
}

void CurlTransport::poll() {
    if (state_->transfers.empty()) return;
    int running = 0;
    curl_multi_perform(state_->multi, &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(state_->multi, &left)) {
        // Handle and result are passed by value, since the message does not survive the removal of
        // its handle in completeTransfer.
        if (msg->msg == CURLMSG_DONE) state_->completeTransfer(msg->easy_handle, msg->data.result);
    }
}

bool CurlTransport::busy() const { return !state_->transfers.empty(); }

}  // namespace engine
