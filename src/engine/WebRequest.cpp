#include "engine/WebRequest.h"

#include <curl/curl.h>

#include <array>
#include <map>
#include <system_error>

#include "engine/FileBytes.h"
#include "engine/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kFileScheme = "file://";
constexpr std::string_view kPackageScheme = "jar:file://";
constexpr std::string_view kPackageAssets = "!/assets/";
constexpr const char* kOfflineError = "Cannot resolve destination host";
constexpr const char* kAbortedError = "Request aborted";

// libcurl wants one process-wide initialisation before the first handle.
void initCurlOnce() {
    struct Global {
        Global() { curl_global_init(CURL_GLOBAL_DEFAULT); }
        ~Global() { curl_global_cleanup(); }
    };
    static Global global;
}

const char* reasonPhrase(long code) {
    static const std::map<long, const char*> phrases = {
        {400, "Bad Request"},
        {401, "Unauthorized"},
        {403, "Forbidden"},
        {404, "Not Found"},
        {405, "Method Not Allowed"},
        {408, "Request Timeout"},
        {409, "Conflict"},
        {410, "Gone"},
        {429, "Too Many Requests"},
        {500, "Internal Server Error"},
        {501, "Not Implemented"},
        {502, "Bad Gateway"},
        {503, "Service Unavailable"},
        {504, "Gateway Timeout"},
    };
    auto it = phrases.find(code);
    return it == phrases.end() ? "Error" : it->second;
}

// "HTTP/1.1 404 Not Found" as the server sent it; HTTP/2 has no reason phrase, so one is added.
std::string statusError(const std::string& statusLine, long code) {
    std::string line = statusLine.empty() ? "HTTP/1.1 " + std::to_string(code) : statusLine;
    if (line.find(' ') == line.rfind(' ')) line += std::string(" ") + reasonPhrase(code);
    return line;
}

// substr stops at the end of s, so a string shorter than the prefix simply compares unequal.
bool startsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

std::string tooLargeError(std::size_t maxBytes) {
    return "Reply larger than " + std::to_string(maxBytes) + " bytes";
}

// One network transfer under way.
struct Transfer {
    CURL* easy = nullptr;
    std::shared_ptr<WebRequest> request;
    std::size_t maxBytes = kDocumentReplyLimit;
    bool tooLarge = false;
    std::string statusLine;
    std::array<char, CURL_ERROR_SIZE> errorBuffer{};
};

std::size_t onBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    std::size_t n = size * count;
    // Counted after decoding, so a small compressed reply cannot unpack into a huge one.
    if (n > t->maxBytes - t->request->body.size()) {
        t->tooLarge = true;
        return CURL_WRITEFUNC_ERROR;
    }
    t->request->body.insert(t->request->body.end(), data, data + n);
    return n;
}

// Keeps the last status line, so that after a redirect it is the final reply's.
std::size_t onHeader(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    std::size_t n = size * count;
    std::string_view line(data, n);
    if (startsWith(line, "HTTP/")) {
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n' || line.back() == ' '))
            line.remove_suffix(1);
        t->statusLine = std::string(line);
    }
    return n;
}

void finish(WebRequest& r, std::string error, long code) {
    r.error = std::move(error);
    r.responseCode = code;
    r.done = true;
}

void readLocalFile(WebRequest& r, const fs::path& path, std::size_t maxBytes) {
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    if (!ec && size > maxBytes) return finish(r, tooLargeError(maxBytes), 0);
    auto bytes = readFileBytes(path);
    if (!bytes) return finish(r, "Couldn't read file " + path.string(), 0);
    if (bytes->size() > maxBytes) return finish(r, tooLargeError(maxBytes), 0);
    r.body = std::move(*bytes);
    finish(r, "", 200);
}

}  // namespace

struct WebRequests::Impl {
    // A request that completes at the next poll without the network.
    struct Deferred {
        std::shared_ptr<WebRequest> request;
        bool failOffline = false;
        std::size_t maxBytes = kDocumentReplyLimit;
    };

    WebConfig cfg;
    CURLM* multi = nullptr;
    bool offline = false;
    std::vector<Deferred> deferred;
    std::map<CURL*, std::unique_ptr<Transfer>> transfers;

    void completeDeferred(const Deferred& d) const;
    void start(const std::shared_ptr<WebRequest>& request, std::size_t maxBytes);
    CURL* makeEasy(Transfer& t) const;
    void completeTransfer(CURL* easy, CURLcode result);
};

void WebRequests::Impl::completeDeferred(const Deferred& d) const {
    WebRequest& r = *d.request;
    if (d.failOffline) return finish(r, kOfflineError, 0);
    if (startsWith(r.url, kFileScheme)) return readLocalFile(r, r.url.substr(kFileScheme.size()), d.maxBytes);
    auto marker = r.url.find(kPackageAssets);
    if (marker == std::string::npos) return finish(r, "Unsupported package address " + r.url, 0);
    readLocalFile(r, cfg.assetsDir / r.url.substr(marker + kPackageAssets.size()), d.maxBytes);
}

CURL* WebRequests::Impl::makeEasy(Transfer& t) const {
    CURL* easy = curl_easy_init();
    if (!easy) return nullptr;
    curl_easy_setopt(easy, CURLOPT_URL, t.request->url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, cfg.connectTimeoutMs);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, cfg.timeoutMs);
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t.errorBuffer.data());
    // A reply that announces its size is refused before its body comes.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t.maxBytes));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, onHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &t);
    return easy;
}

void WebRequests::Impl::start(const std::shared_ptr<WebRequest>& request, std::size_t maxBytes) {
    auto t = std::make_unique<Transfer>();
    t->request = request;
    t->maxBytes = maxBytes;
    t->easy = makeEasy(*t);
    if (!t->easy || curl_multi_add_handle(multi, t->easy) != CURLM_OK) {
        if (t->easy) curl_easy_cleanup(t->easy);
        return finish(*request, "Cannot start the request", 0);
    }
    CURL* key = t->easy;
    transfers.emplace(key, std::move(t));
}

void WebRequests::Impl::completeTransfer(CURL* easy, CURLcode result) {
    auto it = transfers.find(easy);
    if (it == transfers.end()) return;
    Transfer& t = *it->second;
    long code = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &code);
    if (t.tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
        t.request->body.clear();
        finish(*t.request, tooLargeError(t.maxBytes), code);
    } else if (result != CURLE_OK) {
        finish(*t.request, t.errorBuffer[0] ? t.errorBuffer.data() : curl_easy_strerror(result), code);
    } else {
        finish(*t.request, code >= 400 ? statusError(t.statusLine, code) : "", code);
    }
    curl_multi_remove_handle(multi, easy);
    curl_easy_cleanup(easy);
    transfers.erase(it);
}

std::string WebRequest::text() const { return std::string(body.begin(), body.end()); }

WebRequests::WebRequests(WebConfig cfg) : impl_(std::make_unique<Impl>()) {
    initCurlOnce();
    impl_->cfg = std::move(cfg);
    impl_->multi = curl_multi_init();
    if (!impl_->multi) Log::error("Web requests: cannot start libcurl; every request will fail");
}

WebRequests::~WebRequests() {
    for (auto& d : impl_->deferred) finish(*d.request, kAbortedError, 0);
    for (auto& [easy, t] : impl_->transfers) {
        finish(*t->request, kAbortedError, 0);
        curl_multi_remove_handle(impl_->multi, easy);
        curl_easy_cleanup(easy);
    }
    if (impl_->multi) curl_multi_cleanup(impl_->multi);
}

std::shared_ptr<WebRequest> WebRequests::get(const std::string& url, std::size_t maxBytes) {
    auto request = std::make_shared<WebRequest>();
    request->url = url;
    bool local = startsWith(url, kFileScheme) || startsWith(url, kPackageScheme);
    if (local || impl_->offline || !impl_->multi) {
        impl_->deferred.push_back({request, !local, maxBytes});
    } else {
        impl_->start(request, maxBytes);
    }
    return request;
}

void WebRequests::poll() {
    auto due = std::move(impl_->deferred);
    impl_->deferred.clear();
    for (const auto& d : due) impl_->completeDeferred(d);
    if (impl_->transfers.empty()) return;
    int running = 0;
    curl_multi_perform(impl_->multi, &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(impl_->multi, &left)) {
        if (msg->msg == CURLMSG_DONE) impl_->completeTransfer(msg->easy_handle, msg->data.result);
    }
}

bool WebRequests::busy() const { return !impl_->deferred.empty() || !impl_->transfers.empty(); }

void WebRequests::setOffline(bool offline) { impl_->offline = offline; }

bool WebRequests::offline() const { return impl_->offline; }

std::string WebRequests::escapeUrl(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    static constexpr std::string_view kKept = "()*-._~";
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        auto byte = static_cast<unsigned char>(ch);
        // Explicit ranges keep the result independent of the locale, which isalnum would not. A
        // '/' is escaped too, so a path has to be passed one segment at a time.
        bool alnum =
            (byte >= '0' && byte <= '9') || (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z');
        if (alnum || kKept.find(ch) != std::string_view::npos) {
            out += ch;
        } else if (byte == ' ') {
            out += '+';
        } else {
            out += '%';
            // The unsigned byte keeps both indexes within 0 to 15: "é" (C3 A9) becomes "%c3%a9".
            out += kHex[byte >> 4];
            out += kHex[byte & 0x0F];
        }
    }
    return out;
}

}  // namespace engine
