/*
 * Sorts each GET by its address: local files and requests bound to fail wait in a deferred list,
 * the others go to the transport at once. Neither kind completes inside get, so a caller sees done
 * change only after a poll. poll first settles the deferred list, then lets the transport move on,
 * and finishRequest records the outcome. Destroying the object ends what is still waiting.
 */
#include "engine/net/HttpRequest.h"

#include <cctype>

#include "engine/base/FileBytes.h"
#include "engine/base/Log.h"
#include "engine/net/HttpTransport.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kFileScheme = "file://";
constexpr std::string_view kPackageScheme = "jar:file://";
constexpr std::string_view kPackageAssets = "!/assets/";
constexpr const char* kOfflineError = "Cannot resolve destination host";
constexpr const char* kSchemeError = "Unsupported address (not http, https or a local file)";

bool startsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

bool isLocal(std::string_view url) { return startsWith(url, kFileScheme) || startsWith(url, kPackageScheme); }

// Only these go to the transport: an address without a scheme would otherwise be guessed at.
bool isNetwork(std::string_view url) {
    std::string head(url.substr(0, 8));
    for (char& c : head) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return startsWith(head, "http://") || startsWith(head, "https://");
}

// The host of a network address, lowercase, without user, port or a final dot.
std::string hostOf(std::string_view url) {
    auto scheme = url.find("://");
    if (scheme == std::string_view::npos) return "";
    std::string_view rest = url.substr(scheme + 3);
    rest = rest.substr(0, rest.find_first_of("/?#"));
    if (auto at = rest.rfind('@'); at != std::string_view::npos) rest = rest.substr(at + 1);
    // A bracketed IPv6 address has colons of its own, so it is kept whole, with its port if it has
    // one.
    if (!rest.empty() && rest.front() != '[') rest = rest.substr(0, rest.find(':'));
    std::string host(rest);
    for (char& c : host) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (!host.empty() && host.back() == '.') host.pop_back();
    return host;
}

// Names under .invalid never resolve (RFC 6761): failing them without a lookup keeps runs repeatable.
bool isReservedInvalidHost(const std::string& host) {
    constexpr std::string_view kInvalid = "invalid";
    // The size test keeps the subtraction from wrapping below zero. For "a.invalid", 9 - 7 - 1 =
    // 1, and the text from there is ".invalid"; "notinvalid" fails for want of the dot.
    return host == kInvalid ||
           (host.size() > kInvalid.size() && host.compare(host.size() - kInvalid.size() - 1, std::string::npos,
                                                          ".invalid") == 0);
}

void readLocalFile(HttpRequest& r, const fs::path& path, std::size_t maxBytes) {
    bool tooLarge = false;
    if (maxBytes == kBodyIgnored) {
        // A file with content reads as too large for no bytes at all: it is there.
        const bool there = readFileBytes(path, 0, &tooLarge) || tooLarge;
        return finishRequest(r, there ? "" : "Couldn't read file " + path.string(), there ? 200 : 0);
    }
    auto bytes = readFileBytes(path, maxBytes, &tooLarge);
    // Tested before bytes, so that an oversized file reports the limit and not a failed read.
    if (tooLarge) return finishRequest(r, tooLargeError(maxBytes), 0);
    if (!bytes) return finishRequest(r, "Couldn't read file " + path.string(), 0);
    r.body = std::move(*bytes);
    finishRequest(r, "", 200);
}

}  // namespace

// Owns the requests that need no network; those handed to start are left to the transport.
struct HttpRequests::Impl {
    // A request that completes at the next poll without the network.
    struct Deferred {
        std::shared_ptr<HttpRequest> request;
        std::string failure;  // empty: read the local file
        std::size_t maxBytes = kDocumentReplyLimit;
    };

    HttpConfig cfg;
    bool offline = false;
    std::vector<Deferred> deferred;
    std::unique_ptr<HttpTransport> transport;  // null: network requests fail as offline

    void completeDeferred(const Deferred& d) const;
};

void HttpRequests::Impl::completeDeferred(const Deferred& d) const {
    HttpRequest& r = *d.request;
    if (!d.failure.empty()) return finishRequest(r, d.failure, 0);
    if (startsWith(r.url, kFileScheme)) return readLocalFile(r, r.url.substr(kFileScheme.size()), d.maxBytes);
    // The package path before the marker is ignored: what follows "!/assets/" is looked up under
    // cfg.assetsDir.
    auto marker = r.url.find(kPackageAssets);
    if (marker == std::string::npos) return finishRequest(r, "Unsupported package address " + r.url, 0);
    readLocalFile(r, cfg.assetsDir / r.url.substr(marker + kPackageAssets.size()), d.maxBytes);
}

std::string HttpRequest::text() const { return std::string(body.begin(), body.end()); }

std::string tooLargeError(std::size_t maxBytes) {
    return "Reply larger than " + std::to_string(maxBytes) + " bytes";
}

// An empty error means success and logs nothing. The body must be in place before this call, since
// it sets done.
void finishRequest(HttpRequest& r, std::string error, long code) {
    r.error = Log::masked(error);
    r.responseCode = code;
    r.done = true;
    if (!r.error.empty()) Log::info("Web request failed: GET " + r.url + " (" + r.error + ")");
}

HttpRequests::HttpRequests(HttpConfig cfg) : impl_(std::make_unique<Impl>()) {
    impl_->cfg = std::move(cfg);
    // Takes the stored copy, because the parameter has just been moved from.
    impl_->transport = makeHttpTransport(impl_->cfg);
}

HttpRequests::~HttpRequests() {
    // Covers the deferred requests only; the transport ends its own when impl_ is destroyed after
    // this body.
    for (auto& d : impl_->deferred) finishRequest(*d.request, kRequestAbortedError, 0);
}

std::shared_ptr<HttpRequest> HttpRequests::get(const std::string& url, std::size_t maxBytes) {
    auto request = std::make_shared<HttpRequest>();
    request->url = url;
    const bool local = isLocal(url);
    const std::string host = local ? "" : hostOf(url);
    // The order of these tests matters: local files come before the offline test and so still read
    // while offline, and an offline .invalid host gets the offline error, not the resolver's.
    if (local) {
        impl_->deferred.push_back({request, "", maxBytes});
    } else if (!isNetwork(url)) {
        impl_->deferred.push_back({request, kSchemeError, maxBytes});
    } else if (impl_->offline || !impl_->transport) {
        impl_->deferred.push_back({request, kOfflineError, maxBytes});
    } else if (isReservedInvalidHost(host)) {
        impl_->deferred.push_back({request, "Could not resolve host: " + host, maxBytes});
    } else {
        impl_->transport->start(request, maxBytes);
    }
    return request;
}

std::shared_ptr<HttpRequest> HttpRequests::getStatus(const std::string& url) { return get(url, kBodyIgnored); }

void HttpRequests::poll() {
    auto due = std::move(impl_->deferred);
    // A moved-from vector has unspecified contents, so it is emptied explicitly before it is used
    // again.
    impl_->deferred.clear();
    for (const auto& d : due) impl_->completeDeferred(d);
    if (impl_->transport) impl_->transport->poll();
}

bool HttpRequests::busy() const {
    return !impl_->deferred.empty() || (impl_->transport && impl_->transport->busy());
}

// get reads the switch when a request starts, so one already deferred as offline still fails after
// the switch is turned back.
void HttpRequests::setOffline(bool offline) { impl_->offline = offline; }

bool HttpRequests::offline() const { return impl_->offline; }

bool HttpRequests::sendsPathAsWritten() const { return !impl_->transport || impl_->transport->sendsPathAsWritten(); }

// Escapes '/' and ':' as well, so it suits one piece of a path and not a whole address.
std::string HttpRequests::escapeUrl(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    static constexpr std::string_view kKept = "()*-._~";
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        // Unsigned, so that bytes from 0x80 up give hex indexes of 0 to 15 and not negative ones:
        // the bytes C3 A9 become "%c3%a9".
        auto byte = static_cast<unsigned char>(ch);
        bool alnum =
            (byte >= '0' && byte <= '9') || (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z');
        if (alnum || kKept.find(ch) != std::string_view::npos) {
            out += ch;
        } else if (byte == ' ') {
            out += '+';
        } else {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 0x0F];
        }
    }
    return out;
}

}  // namespace engine
