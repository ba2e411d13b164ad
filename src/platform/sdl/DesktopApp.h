#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace engine {
class Engine;
}

namespace platform::sdl {

// How the desktop window runs.
struct DesktopOptions {
    int width = 450;   // window size wanted when none is kept, in screen units; shrunk to fit the display
    int height = 720;
    // File keeping the size the player gave the window, for the next start; empty = none.
    std::filesystem::path sizeFile;
    std::string title = "Tepora";
    bool vsync = true;
    // The sound library's own messages reach standard error too (they are kept quiet otherwise).
    bool soundLibraryMessages = false;
    // When set, the frame after screenshotAfterFrames frames is also written
    // there as PNG (smoke tests and store pictures).
    std::filesystem::path screenshotFile;
    int screenshotAfterFrames = 0;
    // The process ends right after: the sound device and the display
    // connection are left for its end to close, which saves tens of
    // milliseconds of waiting for their threads and server.
    bool processEndsAfter = false;
    // Runs once the first frame is on screen: start-up work that frame does not need.
    std::function<void()> afterFirstFrame;
};

// Opens the window (at the kept size or the wanted one, shrunk with its shape kept to fit the
// display's usable area, centred there) and runs the frame loop until the window is closed, the
// process gets SIGTERM, or the game quits by itself. Call it after the scenes
// are registered and scene 0 is loaded. Registers the sound output with the
// engine for its run. Returns the exit code: the game's own when it quit by
// itself, 0 when closed from outside, 1 when the window could not be opened.
// Logs the window's size ("window: W x H") and "first frame presented" once the first frame
// is on screen; a size the player gave the window is kept in options.sizeFile at the end.
int runDesktop(engine::Engine& engine, const DesktopOptions& options);

}  // namespace platform::sdl
