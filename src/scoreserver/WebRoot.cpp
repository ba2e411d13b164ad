/*
 * Maps a request target to a file below a root folder. The path is cut from its query, decoded,
 * checked segment by segment and joined to the root; the file system then resolves links, and the
 * result must still lie under the root. The root itself is stored in resolved form, which is what
 * makes that last comparison valid.
 */
#include "scoreserver/WebRoot.h"

#include <algorithm>
#include <system_error>

#include "scoreserver/ContentType.h"
#include "scoreserver/ScoreRequest.h"

namespace scoreserver {

namespace {

WebLookup refused(int status, std::string reason) {
    WebLookup lookup;
    lookup.status = status;
    lookup.reason = std::move(reason);
    return lookup;
}

// The decoded path as a relative path, or nullopt when a segment is "." or "..".
// Empty segments ("//") are skipped.
std::optional<std::filesystem::path> relativePath(std::string_view decoded) {
    std::filesystem::path relative;
    // Position 0 is the leading slash. "/a//b/" gives the segments "a", "", "b" and "", and so the
    // path a/b.
    std::size_t start = 1;
    while (start <= decoded.size()) {
        // At the last segment find gives npos, which min turns into the length; start then passes
        // the end and the loop stops.
        std::size_t slash = std::min(decoded.find('/', start), decoded.size());
        std::string_view segment = decoded.substr(start, slash - start);
        if (segment == "." || segment == "..") return std::nullopt;
        if (!segment.empty()) relative /= std::string(segment);
        start = slash + 1;
    }
    return relative;
}

}  // namespace

std::optional<WebRoot> WebRoot::open(const std::filesystem::path& dir, std::string& error) {
    std::error_code ec;
    std::filesystem::path root = std::filesystem::canonical(dir, ec);
    if (ec || !std::filesystem::is_directory(root, ec)) {
        error = "the web root " + dir.string() + " is not a folder";
        return std::nullopt;
    }
    return WebRoot(std::move(root));
}

bool WebRoot::contains(const std::filesystem::path& resolved) const {
    auto [rootEnd, _] = std::mismatch(root_.begin(), root_.end(), resolved.begin(), resolved.end());
    return rootEnd == root_.end();
}

std::optional<std::filesystem::path> WebRoot::beside(const std::filesystem::path& file, std::string_view suffix) const {
    std::error_code ec;
    std::filesystem::path variant = file;
    variant += std::string(suffix);
    // canonical fails for a missing file and follows links, so the containment test sees the real
    // target.
    std::filesystem::path resolved = std::filesystem::canonical(variant, ec);
    if (ec || !contains(resolved) || !std::filesystem::is_regular_file(resolved, ec)) return std::nullopt;
    return resolved;
}

WebLookup WebRoot::lookup(std::string_view target) const {
    std::string_view rawPath = target.substr(0, target.find_first_of("?#"));
    std::string decoded;
    if (!rawPath.starts_with('/')) return refused(400, "not an absolute path");
    // Decoding comes before the checks below, so an escaped dot or slash is judged like a plain
    // one.
    if (!percentDecode(rawPath, decoded)) return refused(400, "path has a broken %-escape");
    // A system call would end the path at the NUL and open a different name from the one checked.
    if (decoded.find('\0') != std::string::npos) return refused(400, "path holds a NUL byte");
    auto relative = relativePath(decoded);
    if (!relative) return refused(400, "path has a '.' or '..' segment");

    bool folderAddress = decoded.ends_with('/');
    std::filesystem::path asked = root_ / *relative;
    if (folderAddress) asked /= "index.html";
    std::error_code ec;
    std::filesystem::path resolved = std::filesystem::canonical(asked, ec);
    // A link that leads out of the root is as good as missing.
    if (ec || !contains(resolved)) return refused(404, "no such file");
    // Reached by a folder asked for without its final slash; the redirect adds it so that relative
    // links in the page resolve inside the folder.
    if (std::filesystem::is_directory(resolved, ec)) {
        WebLookup redirect;
        redirect.status = 301;
        // One leading slash only: "//host/" would send the browser to another site.
        // Appended, not "/" + string: g++ 12 -O3 warns falsely (-Wrestrict) on the latter.
        redirect.location.assign(1, '/').append(rawPath.substr(rawPath.find_first_not_of('/'))).append(1, '/');
        return redirect;
    }
    if (!std::filesystem::is_regular_file(resolved, ec)) return refused(404, "no such file");
    WebLookup found;
    found.file = std::move(resolved);
    found.contentType = contentTypeFor(asked);
    return found;
}

}  // namespace scoreserver
