/*
 * Keeps a window's size between runs as a line of text and shrinks a size to the room available.
 * Reading checks what it finds and gives nothing instead of an implausible size.
 */
#include "platform/sdl/WindowSize.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

#include "engine/base/FileOps.h"
#include "engine/base/Log.h"

namespace platform::sdl {

namespace {

constexpr int kLargest = 16384;

bool plausible(int side) { return side >= 1 && side <= kLargest; }

}  // namespace

// The tightest of the two ratios and 1 wins: 1000x2000 in a room of 1920x1000 takes 0.5 and gives
// 500x1000. Rounding down keeps the result within the room, and each side stays at least 1.
WindowSize fitWindow(WindowSize wanted, WindowSize room) {
    const double scale = std::min({1.0, static_cast<double>(std::max(room.width, 1)) / wanted.width,
                                   static_cast<double>(std::max(room.height, 1)) / wanted.height});
    return {std::max(1, static_cast<int>(std::floor(wanted.width * scale))),
            std::max(1, static_cast<int>(std::floor(wanted.height * scale)))};
}

std::optional<WindowSize> readWindowSize(const std::filesystem::path& file) {
    auto bytes = engine::fileOps().read(file);
    if (!bytes) return std::nullopt;
    std::istringstream in(std::string(bytes->begin(), bytes->end()));
    WindowSize size;
    std::string rest;
    // Reading a further word must fail, so "800 600 x" is refused while a trailing newline is
    // accepted.
    if (in >> size.width >> size.height && !(in >> rest) && plausible(size.width) && plausible(size.height))
        return size;
    engine::Log::warning("window: the stored window size in " + file.string() + " is damaged; the window opens at its first size");
    return std::nullopt;
}

void writeWindowSize(const std::filesystem::path& file, WindowSize size) {
    std::string error;
    const std::string text = std::to_string(size.width) + " " + std::to_string(size.height) + "\n";
    if (!engine::fileOps().writeReplacing(file, engine::textBytes(text), &error))
        engine::Log::error("window: cannot keep the window size in " + file.string() + ": " + error);
}

}  // namespace platform::sdl
