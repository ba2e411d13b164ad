#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

// A regular file found in a folder.
struct FolderEntry {
    std::filesystem::path path;
    std::uintmax_t size = 0;
    std::int64_t modifiedNs = 0;  // last modification, nanoseconds since 1970
};

// The file operations the game uses, behind one interface so that each platform
// brings its own: plain POSIX calls on the desktop and under WASI, the browser's
// storage in the page. Paths are used as given. Where an error text is asked
// for, a failure fills it with the cause.
class FileOps {
public:
    virtual ~FileOps() = default;
    // The content of a regular file of at most maxBytes; none when it is missing, not a regular
    // file, unreadable or longer than maxBytes (then *tooLarge becomes true). The size is checked
    // before anything is allocated, and no more than maxBytes + 1 bytes are ever read.
    virtual std::optional<std::vector<std::uint8_t>> read(const std::filesystem::path& file, std::size_t maxBytes,
                                                          bool* tooLarge = nullptr) = 0;
    // The whole content of a regular file; none when it is missing, not a regular file or unreadable.
    std::optional<std::vector<std::uint8_t>> read(const std::filesystem::path& file) {
        return read(file, std::numeric_limits<std::size_t>::max());
    }
    // True when a file, folder or link (even a broken one) is at path.
    virtual bool exists(const std::filesystem::path& path) = 0;
    // True when a folder is at path.
    virtual bool isDirectory(const std::filesystem::path& path) = 0;
    // Makes the folder and its missing parents; true when it is there afterwards.
    virtual bool createDirectories(const std::filesystem::path& folder, std::string* error = nullptr) = 0;
    // Writes bytes to file through a temporary file beside it (file + ".tmp") renamed
    // over it, so that a failed write leaves the previous file whole.
    virtual bool writeReplacing(const std::filesystem::path& file, std::span<const std::uint8_t> bytes,
                                std::string* error = nullptr) = 0;
    // The regular files directly in folder, in no set order; none when it cannot be read.
    virtual std::vector<FolderEntry> listFiles(const std::filesystem::path& folder) = 0;
    // Sets a file's modification time to now (marks it as just used); false when it cannot.
    virtual bool touch(const std::filesystem::path& file) = 0;
    // Removes a file; true when nothing is at path afterwards.
    virtual bool remove(const std::filesystem::path& file) = 0;
    // Renames from to to, replacing a file there.
    virtual bool rename(const std::filesystem::path& from, const std::filesystem::path& to,
                        std::string* error = nullptr) = 0;
};

// The file operations in use: the POSIX ones unless a platform installed its own.
FileOps& fileOps();
// Installs a platform's file operations (kept by the caller); nullptr restores the POSIX ones.
void setFileOps(FileOps* ops);

// The bytes of a text, for writeReplacing.
std::span<const std::uint8_t> textBytes(const std::string& text);

}  // namespace engine
