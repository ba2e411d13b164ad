#include "app/EngineSetup.h"

#include <random>

#include "app/PlatformServiceSettings.h"
#include "app/AppId.h"
#include "engine/base/AppPaths.h"

namespace app {

engine::EngineConfig engineConfig(const CommandLineOptions& options) {
    engine::EngineConfig config;
    // The desktop game deals fresh levels each run unless a seed is asked for.
    config.seed = options.seedGiven || options.headless ? options.seed : std::random_device{}();
    config.dataDir = options.dataDir;
    config.assetsDir = engine::installedAssetsDir(kAppId);
    config.http.assetsDir = config.assetsDir;
    // The headless game waits for background work at each frame, so its frames stay the same from run to run.
    config.work = options.headless ? engine::WorkMode::WaitEachPoll : engine::WorkMode::Worker;
    return config;
}

void applyRunOptions(engine::Engine& engine, const CommandLineOptions& options) {
    engine.device().targetFrameRate = options.fps;
    if (options.offline) {
        engine.device().setNetworkReachable(false);
        engine.http().setOffline(true);
    }
}

platform::common::PlatformConfigs serviceConfigs(const CommandLineOptions& options) {
    return readPlatformConfigs(options.dataDir / kGameServicesScoreFile);
}

}  // namespace app
