#pragma once

#include <filesystem>
#include <memory>

#include "app/EarlyLog.h"
#include "platform/sdl/services/ServiceConfigs.h"

namespace engine {
class Engine;
}

namespace app {

// What differs between the front ends of the desktop build and the WebAssembly one.

// Opens the display the window needs, before anything opens the store, and keeps it for the
// run; null (with the reason and the way out on standard error) when there is none.
std::shared_ptr<void> openDisplay();
// Starts what runs beside the game for the whole run (the built-in leaderboard of the desktop
// build when no webURL is set); released at the end of the run.
std::shared_ptr<void> startBuiltInServices(const std::filesystem::path& dataDir);
// Runs the game in its window until it ends (scene 0 is loaded here); the exit code.
// Lines held in early are written once the window's log output is attached.
int runWindow(engine::Engine& engine, const platform::sdl::PlatformConfigs& configs, EarlyLog& early);

}  // namespace app
