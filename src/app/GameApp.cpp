#include "app/GameApp.h"

#include <iostream>
#include <random>

#include "app/EmbeddedLeaderboard.h"
#include "app/GameStateReport.h"
#include "app/Scenes.h"
#include "app/art/Art.h"
#include "engine/AppPaths.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "foundation/AppSettings.h"
#include "platform/headless/HeadlessDriver.h"
#include "platform/headless/services/HeadlessServices.h"
#include "platform/sdl/DesktopApp.h"
#include "platform/sdl/DisplaySession.h"
#include "platform/sdl/OffscreenRenderer.h"
#include "platform/sdl/services/PlatformServices.h"
#include "services/PlatformServiceSettings.h"

namespace app {

namespace {

// Applies --set overrides; false (with a message) for a name no part of the game defines.
bool applySettings(const CommandLineOptions& options) {
    for (const auto& [name, value] : options.sets) {
        if (!AppSettings::known(name)) {
            std::cerr << "tepora: unknown setting '" << name << "' (known: ";
            const char* sep = "";
            for (const auto& n : AppSettings::names()) {
                std::cerr << sep << n;
                sep = ", ";
            }
            std::cerr << ")\n";
            return false;
        }
        if (!AppSettings::set(name, value)) {
            std::cerr << "tepora: cannot set '" << name << "'\n";
            return false;
        }
    }
    return true;
}

engine::EngineConfig engineConfig(const CommandLineOptions& options) {
    engine::EngineConfig config;
    // The desktop game deals fresh levels each run unless a seed is asked for.
    config.seed = options.seedGiven || options.headless ? options.seed : std::random_device{}();
    config.dataDir = options.dataDir;
    config.assetsDir = engine::installedAssetsDir();
    config.web.assetsDir = config.assetsDir;
    return config;
}

void prepare(engine::Engine& engine, const CommandLineOptions& options) {
    engine.device().targetFrameRate = options.fps;
    if (options.offline) {
        engine.device().setNetworkReachable(false);
        engine.web().setOffline(true);
    }
    registerArt(engine.resources());
    registerScenes(engine);
}

platform::sdl::PlatformConfigs serviceConfigs(const CommandLineOptions& options) {
    return readPlatformConfigs(options.dataDir / kGameServicesScoreFile);
}

int runHeadless(engine::Engine& engine, const CommandLineOptions& options) {
    headless::HeadlessDriver driver(engine, std::cout, options.fps);
    // Host calls show up in the output as {"host":...} lines.
    auto services = headless::makeHeadlessServices(engine, serviceConfigs(options),
                                                   [&driver](const nlohmann::json& line) { driver.emitLine(line); });
    driver.setStateReport(gameStateReport);
    auto leaderboard = startEmbeddedLeaderboard(options.dataDir);
    platform::sdl::OffscreenRenderer* renderer = nullptr;
    std::unique_ptr<platform::sdl::OffscreenRenderer> owned;
    driver.setRenderer([&](engine::Engine& e, int w, int h) {
        if (!renderer || !renderer->valid()) {
            owned = std::make_unique<platform::sdl::OffscreenRenderer>(w, h);
            renderer = owned.get();
        }
        return renderer->valid() ? renderer->render(e) : engine::ImageData{};
    });
    engine.loadScene(0);
    return driver.run(std::cin);
}

int runWindow(engine::Engine& engine, const CommandLineOptions& options) {
    int sink = engine::Log::addSink(engine::stderrSink);
    auto services = platform::sdl::PlatformServices::desktop(engine, serviceConfigs(options));
    auto leaderboard = startEmbeddedLeaderboard(options.dataDir);
    engine.loadScene(0);
    int code = platform::sdl::runDesktop(engine, {});
    engine.runQuitSteps();
    engine::Log::removeSink(sink);
    return code;
}

}  // namespace

int runGame(const CommandLineOptions& options) {
    if (!applySettings(options)) return 2;
    if (options.headless) {
        engine::Engine engine(engineConfig(options));
        prepare(engine, options);
        return runHeadless(engine, options);
    }
    // Checked before the store opens: a run nobody can see must not use up the first launch.
    platform::sdl::DisplaySession display;
    if (!display.found()) {
        std::cerr << "tepora: no display found (" << display.reason() << ").\n"
                  << "tepora: the window needs an X11 or Wayland session; without one, run the headless game:\n"
                  << "tepora:   tepora --headless   (commands on standard input, see tepora(6))\n";
        return 1;
    }
    engine::Engine engine(engineConfig(options));
    prepare(engine, options);
    return runWindow(engine, options);
}

}  // namespace app
