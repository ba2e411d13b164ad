#pragma once

#include <memory>

#include "app/CommandLine.h"
#include "platform/common/ServiceConfigs.h"

namespace engine {
class Engine;
}

namespace app {

// A game made ready for a front end that drives its frames itself (the browser page).
struct PreparedGame {
    std::unique_ptr<engine::Engine> engine;  // null when the options' settings were refused
    platform::common::PlatformConfigs configs;
};

// Applies the options' --set values, then makes the engine with the art and the
// scenes registered (no scene loaded yet). An unknown or refused setting leaves
// the engine null, with the reason on standard error.
PreparedGame prepareGame(const CommandLineOptions& options);

// Runs the game for parsed options: the desktop window, or the headless
// driver on standard input and output. Returns the process exit code
// (2 for an unknown --set name or a value not of the setting's type).
int runGame(const CommandLineOptions& options);

}  // namespace app
