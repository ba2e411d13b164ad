/*
 * Turns a path lookup into an HTTP response: redirects and refusals come back at once, while a
 * found file may be swapped for a compressed neighbour, then opened and measured. The entity tag
 * is built from the opened file, and decides between a bare 304 and a 200 that carries the
 * descriptor.
 */
#include "scoreserver/WebFileReply.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <array>
#include <cstdio>

#include "scoreserver/AcceptEncoding.h"

namespace scoreserver {

namespace {

struct Coding {
    std::string_view name;    // as in Accept-Encoding and Content-Encoding
    std::string_view suffix;  // of the file beside the original
};

// In order of preference: brotli files are the smaller.
constexpr std::array<Coding, 2> kCodings{{{"br", ".br"}, {"gzip", ".gz"}}};

// Changes whenever the file's size or modification time does; the coding keeps the
// variants of one file apart.
std::string entityTag(const struct stat& st, std::string_view coding) {
    char tag[80];
    long long mtimeNs = static_cast<long long>(st.st_mtim.tv_sec) * 1'000'000'000LL + st.st_mtim.tv_nsec;
    // A 4096-byte brotli variant gets "1000-", its modification time in hex nanoseconds, then
    // "-br", all inside the quotes; the original has no suffix.
    std::snprintf(tag, sizeof tag, "\"%llx-%llx%s%.*s\"", static_cast<unsigned long long>(st.st_size),
                  static_cast<unsigned long long>(mtimeNs), coding.empty() ? "" : "-",
                  static_cast<int>(coding.size()), coding.data());
    return tag;
}

bool stillFresh(const HttpRequest& request, const std::string& tag) {
    std::string_view ifNoneMatch = request.header("if-none-match");
    // A substring search also accepts a list of tags or a weak W/ prefix. The tag includes its
    // quotes, so a part of a longer tag does not match.
    return ifNoneMatch == "*" || ifNoneMatch.find(tag) != std::string_view::npos;
}

// The variant to send: the best coding the client accepts that has a file; none: the original.
const Coding* chosenCoding(const WebRoot& root, const WebLookup& found, const HttpRequest& request,
                           std::filesystem::path& file) {
    std::string_view accepted = request.header("accept-encoding");
    if (accepted.empty()) return nullptr;
    for (const Coding& coding : kCodings) {
        // Both conditions must hold for a coding: an accepted one without a file falls through to
        // the next. file is changed only when a coding is returned, so path and coding stay in
        // step.
        if (!acceptsEncoding(accepted, coding.name)) continue;
        if (auto variant = root.beside(found.file, coding.suffix)) {
            file = std::move(*variant);
            return &coding;
        }
    }
    return nullptr;
}

}  // namespace

HttpResponse webFileReply(const WebRoot& root, const HttpRequest& request) {
    WebLookup found = root.lookup(request.target);
    if (found.status == 301) {
        HttpResponse redirect = HttpResponse::text(301, "moved to " + found.location);
        redirect.headers.emplace_back("Location", found.location);
        return redirect;
    }
    if (found.status != 200) return HttpResponse::text(found.status, found.reason);

    std::filesystem::path file = found.file;
    const Coding* coding = chosenCoding(root, found, request, file);
    FileHandle fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat st {};
    // Size, time and type are read from the open descriptor, not the path, so they describe the
    // very file that is sent even if the name is replaced meanwhile.
    if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return HttpResponse::text(404, "no such file");

    HttpResponse response;
    std::string tag = entityTag(st, coding ? coding->name : "");
    response.contentType = found.contentType;
    // Set before the freshness test, so a 304 carries the same headers as a 200. Vary goes out
    // with the original too, because a shared cache must not hand one coding to a client that
    // asked for another.
    response.headers = {{"Cache-Control", "no-cache"}, {"ETag", tag}, {"Vary", "Accept-Encoding"},
                        {"X-Content-Type-Options", "nosniff"}};
    if (coding) response.headers.emplace_back("Content-Encoding", std::string(coding->name));
    response.headOnly = request.method == "HEAD";
    if (stillFresh(request, tag)) {
        response.status = 304;
        return response;
    }
    response.file = std::move(fd);
    response.fileSize = static_cast<std::size_t>(st.st_size);
    return response;
}

}  // namespace scoreserver
