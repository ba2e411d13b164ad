#pragma once

#include "app/CommandLine.h"

namespace app {

// Runs the game for parsed options: the desktop window, or the headless
// driver on standard input and output. Returns the process exit code
// (2 for an unknown --set name or a value not of the setting's type).
int runGame(const CommandLineOptions& options);

}  // namespace app
