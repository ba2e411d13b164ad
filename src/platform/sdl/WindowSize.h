#pragma once

#include <filesystem>
#include <optional>

namespace platform::sdl {

// A window's size in screen units.
struct WindowSize {
    int width = 0;
    int height = 0;
    bool operator==(const WindowSize&) const = default;
};

// wanted, shrunk with its shape kept until it fits in room (never grown).
WindowSize fitWindow(WindowSize wanted, WindowSize room);

// The size kept in file ("WIDTH HEIGHT"); none when there is no file, and none with a warning
// when it does not hold two whole numbers from 1 to 16384.
std::optional<WindowSize> readWindowSize(const std::filesystem::path& file);

// Keeps size in file for the next start; an error line when it cannot be written.
void writeWindowSize(const std::filesystem::path& file, WindowSize size);

}  // namespace platform::sdl
