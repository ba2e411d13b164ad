#pragma once

#include <filesystem>
#include <memory>

#include "app/CommandLine.h"
#include "app/EarlyLog.h"

namespace app {

// What differs between the front ends of the desktop build and the WebAssembly one.

// Starts what runs beside the headless game for the whole run (the built-in leaderboard of the
// desktop build when no webURL is set); released at the end of the run.
std::shared_ptr<void> startBuiltInServices(const std::filesystem::path& dataDir);
// Runs the game in its window until it ends; the exit code (1 without a display, with the
// reason and the way out on standard error). Lines held in early are written once the
// window's log output is attached.
int runWindowGame(const CommandLineOptions& options, EarlyLog& early);

}  // namespace app
