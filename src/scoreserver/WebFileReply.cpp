/*
 * Answers a web request with a file's bytes, an empty body, a 304, a redirect or a one-line
 * refusal, as WebRoot::lookup and the file's state decide. The open descriptor is what needs care:
 * sendWebFile closes it on its early exits, and after streamFile has taken it, the provider's
 * release callback does.
 */
#include "scoreserver/WebFileReply.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace scoreserver {

namespace {

constexpr std::size_t kChunkBytes = 64 * 1024;
constexpr const char* kTextType = "text/plain; charset=utf-8";

// Changes whenever the file's size or modification time does.
std::string entityTag(const struct stat& st) {
    // Two 64-bit numbers in hex, a dash, two quotes and the NUL take at most 36 bytes. A 255-byte
    // file modified one second after the epoch gets "ff-3b9aca00".
    char tag[64];
    long long mtimeNs = static_cast<long long>(st.st_mtim.tv_sec) * 1'000'000'000LL + st.st_mtim.tv_nsec;
    std::snprintf(tag, sizeof tag, "\"%llx-%llx\"", static_cast<unsigned long long>(st.st_size),
                  static_cast<unsigned long long>(mtimeNs));
    return tag;
}

// A substring search also finds the tag in a list or behind a W/ prefix. Without the header the
// value is empty and matches nothing.
bool stillFresh(const httplib::Request& req, const std::string& tag) {
    std::string ifNoneMatch = req.get_header_value("If-None-Match");
    return ifNoneMatch == "*" || ifNoneMatch.find(tag) != std::string::npos;
}

void refuse(httplib::Response& res, int status, const std::string& reason) {
    res.status = status;
    res.set_content(reason + "\n", kTextType);
}

void streamFile(httplib::Response& res, int fd, std::size_t size, const std::string& type) {
    res.set_content_provider(
        size, type,
        [fd](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
            // httplib calls again with a higher offset until size bytes are sent: 150000 bytes go
            // out as 65536, 65536 and 18928.
            std::vector<char> buffer(std::min(length, kChunkBytes));
            ssize_t n = ::pread(fd, buffer.data(), buffer.size(), static_cast<off_t>(offset));
            // A file cut short while it is sent ends the connection rather than sending junk.
            return n > 0 && sink.write(buffer.data(), static_cast<std::size_t>(n));
        },
        [fd](bool) { ::close(fd); });
}

}  // namespace

void sendWebFile(const WebRoot& root, const httplib::Request& req, httplib::Response& res) {
    WebLookup found = root.lookup(req.target);
    if (found.status == 301) {
        res.set_redirect(found.location, 301);
        return;
    }
    if (found.status != 200) return refuse(res, found.status, found.reason);

    // The checks use the descriptor, not the path, so size, tag and bytes belong to one file even
    // if the name is replaced meanwhile.
    int fd = ::open(found.file.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        if (fd >= 0) ::close(fd);
        return refuse(res, 404, "no such file");
    }
    std::string tag = entityTag(st);
    res.set_header("Cache-Control", "no-cache");
    res.set_header("ETag", tag);
    res.set_header("X-Content-Type-Options", "nosniff");
    if (stillFresh(req, tag) || st.st_size == 0) {
        ::close(fd);
        if (st.st_size == 0) res.set_content("", found.contentType);
        else res.status = 304;
        return;
    }
    streamFile(res, fd, static_cast<std::size_t>(st.st_size), found.contentType);
}

}  // namespace scoreserver
