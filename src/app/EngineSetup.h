#pragma once

#include "app/CommandLine.h"
#include "engine/Engine.h"
#include "platform/common/ServiceConfigs.h"

namespace app {

// What every front end does the same way with the parsed options.

// The engine's configuration for a run: seed, data folder, assets folder.
engine::EngineConfig engineConfig(const CommandLineOptions& options);
// Applies the options that the made engine takes: frame rate and being offline.
void applyRunOptions(engine::Engine& engine, const CommandLineOptions& options);
// The platform services' stored configuration (the game services' scores file).
platform::common::PlatformConfigs serviceConfigs(const CommandLineOptions& options);

}  // namespace app
