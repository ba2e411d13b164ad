#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace scoreserver {

// What a request target names under a web root: a file to send, a redirect, or a refusal.
struct WebLookup {
    int status = 200;                // 200 with file set, 301 with location set, else a refusal
    std::filesystem::path file;      // resolved, inside the root
    std::string contentType;         // from the name that was asked for
    std::string location;            // for 301: the same path with a trailing slash
    std::string reason;              // one line, for a refusal
};

// A folder whose files are served as they are, with index.html for a folder's own address.
// Nothing outside it is reachable: not through "..", escaped dots, NUL bytes or symbolic links.
class WebRoot {
public:
    // The folder, resolved once; nullopt (and error) when it is not an existing folder.
    static std::optional<WebRoot> open(const std::filesystem::path& dir, std::string& error);

    // The file for a target as sent on the request line (path and optional query).
    WebLookup lookup(std::string_view target) const;
    // The file named file + suffix beside a looked-up file ("app.wasm" + ".br"), when it
    // is a regular file inside the root; nullopt otherwise.
    std::optional<std::filesystem::path> beside(const std::filesystem::path& file, std::string_view suffix) const;

private:
    explicit WebRoot(std::filesystem::path root) : root_(std::move(root)) {}
    bool contains(const std::filesystem::path& resolved) const;

    std::filesystem::path root_;
};

}  // namespace scoreserver
