/*
 * Reads, writes, lists and renames files through POSIX and stdio calls, reporting failure by
 * return value and, where the caller passes a string, a text with the system's reason. Writing
 * goes through a temporary file that is renamed over the target, while reading enforces a size
 * limit both before and during the transfer. The class keeps no state between calls, so each one
 * looks at the file system afresh.
 */
#include "engine/base/PosixFileOps.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace engine {

namespace fs = std::filesystem;

namespace {

using File = std::unique_ptr<std::FILE, decltype(&std::fclose)>;

File openFile(const fs::path& file, const char* mode) {
    return {std::fopen(file.c_str(), mode), std::fclose};
}

// Returns false so that a caller can report and leave in one statement; a null error just drops
// the text.
bool fail(std::string* error, const std::string& what, int err) {
    if (error) *error = what + ": " + std::strerror(err);
    return false;
}

bool statOf(const fs::path& path, struct stat& st) { return ::stat(path.c_str(), &st) == 0; }

bool writeAll(const fs::path& file, std::span<const std::uint8_t> bytes, std::string* error) {
    File out = openFile(file, "wb");
    if (!out) return fail(error, "cannot write " + file.string(), errno);
    // Flushing here brings out write errors, such as a full disk, that stdio's buffer would
    // otherwise hide until the close.
    const bool written =
        std::fwrite(bytes.data(), 1, bytes.size(), out.get()) == bytes.size() && std::fflush(out.get()) == 0;
    const int err = errno;
    // release() gives up ownership, so the deleter does not close the stream a second time.
    if (std::fclose(out.release()) != 0 || !written) return fail(error, "cannot write " + file.string(), err);
    return true;
}

}  // namespace

// Missing, irregular and unreadable files give nullopt with tooLarge false; just a file over
// maxBytes sets it, so a caller can tell the two apart.
std::optional<std::vector<std::uint8_t>> PosixFileOps::read(const fs::path& file, std::size_t maxBytes,
                                                            bool* tooLarge) {
    if (tooLarge) *tooLarge = false;
    struct stat st {};
    if (!statOf(file, st) || !S_ISREG(st.st_mode)) return std::nullopt;
    const auto refuse = [tooLarge] {
        if (tooLarge) *tooLarge = true;
        return std::nullopt;
    };
    if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) return refuse();
    File in = openFile(file, "rb");
    if (!in) return std::nullopt;
    std::vector<std::uint8_t> bytes;
    std::array<std::uint8_t, 64 * 1024> buffer;
    std::size_t n = 0;
    // The file may grow after the size check (or report no size, as some system files do).
    while ((n = std::fread(buffer.data(), 1, buffer.size(), in.get())) > 0) {
        // bytes.size() never exceeds maxBytes, so the subtraction cannot wrap. With a limit of
        // 100000 and 65536 bytes held, a piece of 34465 is refused.
        if (n > maxBytes - bytes.size()) return refuse();
        bytes.insert(bytes.end(), buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(n));
    }
    if (std::ferror(in.get())) return std::nullopt;
    return bytes;
}

// lstat: a link counts as something at the path, even one whose target is gone.
bool PosixFileOps::exists(const fs::path& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

// stat follows links, so a link to a folder counts as a folder.
bool PosixFileOps::isDirectory(const fs::path& path) {
    struct stat st {};
    return statOf(path, st) && S_ISDIR(st.st_mode);
}

// Each missing folder on the way is made in turn, as mkdir -p does.
bool PosixFileOps::createDirectories(const fs::path& folder, std::string* error) {
    if (folder.empty()) return fail(error, "cannot create an unnamed folder", ENOENT);
    fs::path partial;
    for (const fs::path& part : folder) {
        partial /= part;
        // A path ending in a slash has an empty last part, which names nothing to create.
        if (part.empty() || isDirectory(partial)) continue;
        // Another process may make the folder between the check and mkdir; that is success, but a
        // plain file in the way still fails.
        if (::mkdir(partial.c_str(), 0755) != 0 && !(errno == EEXIST && isDirectory(partial)))
            return fail(error, partial.string(), errno);
    }
    return true;
}

// The new content is written next to the target, hence on the same file system, and renamed over
// it once complete. A failed write or rename therefore leaves the old file as it was and removes
// the temporary one.
bool PosixFileOps::writeReplacing(const fs::path& file, std::span<const std::uint8_t> bytes,
                                  std::string* error) {
    fs::path tmp = file;
    tmp += ".tmp";
    if (!writeAll(tmp, bytes, error)) {
        ::unlink(tmp.c_str());
        return false;
    }
    if (!rename(tmp, file, error)) {
        ::unlink(tmp.c_str());
        return false;
    }
    return true;
}

// A folder that cannot be opened gives an empty list; entries come in whatever order readdir
// returns them.
std::vector<FolderEntry> PosixFileOps::listFiles(const fs::path& folder) {
    std::vector<FolderEntry> entries;
    struct CloseDir {
        void operator()(DIR* d) const { ::closedir(d); }
    };
    std::unique_ptr<DIR, CloseDir> dir(::opendir(folder.c_str()));
    if (!dir) return entries;
    while (const dirent* e = ::readdir(dir.get())) {
        const fs::path path = folder / e->d_name;
        struct stat st {};
        // lstat does not follow links, so links are skipped along with subfolders, "." and "..".
        if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        // Modification time in nanoseconds since the epoch: 2 s and 5 ns become 2000000005. The
        // cast comes first so that the product is 64 bits wide.
        const std::int64_t ns = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
        entries.push_back({path, static_cast<std::uintmax_t>(st.st_size), ns});
    }
    return entries;
}

// Null times mean now for both access and modification; a missing file is not created but gives
// false.
bool PosixFileOps::touch(const fs::path& file) { return ::utimensat(AT_FDCWD, file.c_str(), nullptr, 0) == 0; }

// A file that is already gone counts as removed.
bool PosixFileOps::remove(const fs::path& file) { return ::unlink(file.c_str()) == 0 || errno == ENOENT; }

bool PosixFileOps::rename(const fs::path& from, const fs::path& to, std::string* error) {
    if (std::rename(from.c_str(), to.c_str()) == 0) return true;
    return fail(error, "cannot replace " + to.string(), errno);
}

}  // namespace engine
