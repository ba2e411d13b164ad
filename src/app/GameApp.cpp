#include "app/GameApp.h"

#include <iostream>
#include <random>

#include "app/EarlyLog.h"
#include "app/GameStateReport.h"
#include "app/settings/BuildSettings.h"
#include "app/Scenes.h"
#include "app/art/Art.h"
#include "engine/AppPaths.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "foundation/AppSettings.h"
#include "platform/headless/HeadlessDriver.h"
#include "platform/headless/StopSignals.h"
#include "platform/headless/services/HeadlessServices.h"
#include "platform/sdl/DesktopApp.h"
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
        if (const std::string problem = AppSettings::valueProblem(name, value); !problem.empty()) {
            std::cerr << "tepora: --set " << name << ": " << problem << "\n";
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

int runHeadless(engine::Engine& engine, const CommandLineOptions& options, EarlyLog& early) {
    headless::HeadlessDriver driver(engine, std::cout, options.fps);
    early.passOn();
    // Host calls show up in the output as {"host":...} lines.
    auto services = headless::makeHeadlessServices(engine, serviceConfigs(options),
                                                   [&driver](const nlohmann::json& line) { driver.emitLine(line); });
    driver.setStateReport(gameStateReport);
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
    headless::catchStopSignals();
    return driver.run(std::cin);
}

int runWindow(engine::Engine& engine, const CommandLineOptions& options, EarlyLog& early) {
    int sink = engine::Log::addSink(engine::stderrSink);
    early.passOn();
    auto services = platform::sdl::PlatformServices::desktop(engine, serviceConfigs(options));
    engine.loadScene(0);
    int code = platform::sdl::runDesktop(engine, {});
    engine.runQuitSteps();
    engine::Log::removeSink(sink);
    return code;
}

}  // namespace

int runGame(const CommandLineOptions& options) {
    EarlyLog early;
    registerBuildSettings();
    if (!applySettings(options)) return 2;
    engine::Engine engine(engineConfig(options));
    prepare(engine, options);
    return options.headless ? runHeadless(engine, options, early) : runWindow(engine, options, early);
}

}  // namespace app
