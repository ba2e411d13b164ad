/*
 * Builds one font fallback for the whole process from the fixed file list, a loader that reads a
 * file's bytes, and fcMatch, which finds a file for a code point by running fc-match with its
 * output on a pipe. Failures come back as an empty string or nullopt and not as errors.
 */
#include "platform/common/SystemFonts.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>

#include "engine/base/FileBytes.h"
#include "engine/base/Log.h"

// POSIX leaves it to the program to declare this; the child inherits the environment through it.
extern char** environ;

namespace platform::common {

namespace {

// The font file fontconfig picks for a code point ("" without fontconfig or a match). Run
// directly, never through a shell; its output is read to its end and it is waited for.
std::string fcMatch(char32_t codePoint) {
    // The longest text is 9 characters, 8 hex digits and the terminator, which fits. U+4E2D gives
    // ":charset=4e2d".
    char pattern[32];
    std::snprintf(pattern, sizeof pattern, ":charset=%x", static_cast<unsigned>(codePoint));
    int fds[2];
    if (pipe(fds) != 0) return "";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    char name[] = "fc-match", format[] = "--format=%{file}";
    char* argv[] = {name, format, pattern, nullptr};
    pid_t pid = -1;
    const int spawned = posix_spawnp(&pid, name, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its write end before reading, or read would never report the end of the
    // output and the loop would hang.
    close(fds[1]);
    std::string out;
    std::array<char, 512> buf{};
    for (ssize_t n; spawned == 0 && (n = read(fds[0], buf.data(), buf.size())) > 0;)
        out.append(buf.data(), static_cast<std::size_t>(n));
    close(fds[0]);
    int status = 0;
    // Waiting comes after reading, since a child blocked on a full pipe would never exit. It also
    // reaps the child. Output from a child that failed is discarded.
    if (spawned != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return "";
    return out;
}

}  // namespace

const std::vector<std::string>& knownFallbackFonts() {
    static const std::vector<std::string> files{
        "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc",      // fonts-noto-cjk
        "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",   // fonts-noto-cjk
        "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",           // fonts-wqy-microhei
        "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc",             // fonts-wqy-zenhei
        "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf",  // fonts-droid-fallback
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",           // fonts-dejavu-core: more symbols
    };
    return files;
}

std::shared_ptr<const render::FontFallback> systemFontFallback() {
    // Created on the first call; later calls share the same object.
    static const auto fallback = std::make_shared<const render::FontFallback>(
        knownFallbackFonts(),
        [](const std::string& file) -> std::optional<std::vector<std::uint8_t>> {
            std::error_code ec;
            // The error_code form reports an unreachable path as false instead of throwing.
            if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
            auto bytes = engine::readFileBytes(file);
            if (bytes) engine::Log::info("text: looking for letters the game's font lacks in " + file);
            return bytes;
        },
        fcMatch);
    return fallback;
}

}  // namespace platform::common
