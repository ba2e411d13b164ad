/*
 * Declares the file operations that work directly on the system's files; the object holds no data
 * of its own, and failures come back as return values with an optional error text.
 */
#pragma once

#include "engine/base/FileOps.h"

namespace engine {

// File operations through POSIX and C stdio calls: the desktop's, and WASI's under Node.
class PosixFileOps : public FileOps {
public:
    using FileOps::read;
    // Declaring this override hides the base class's read overloads, which the using line brings
    // back.
    std::optional<std::vector<std::uint8_t>> read(const std::filesystem::path& file, std::size_t maxBytes,
                                                  bool* tooLarge = nullptr) override;
    bool exists(const std::filesystem::path& path) override;
    bool isDirectory(const std::filesystem::path& path) override;
    bool createDirectories(const std::filesystem::path& folder, std::string* error = nullptr) override;
    bool writeReplacing(const std::filesystem::path& file, std::span<const std::uint8_t> bytes,
                        std::string* error = nullptr) override;
    // Holds regular files only; an unreadable folder looks the same as an empty one.
    std::vector<FolderEntry> listFiles(const std::filesystem::path& folder) override;
    bool touch(const std::filesystem::path& file) override;
    // True also when there was no such file.
    bool remove(const std::filesystem::path& file) override;
    bool rename(const std::filesystem::path& from, const std::filesystem::path& to,
                std::string* error = nullptr) override;
};

}  // namespace engine
