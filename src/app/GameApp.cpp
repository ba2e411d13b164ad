#include "app/GameApp.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <random>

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
#include "platform/sdl/GameFont.h"
#include "platform/sdl/services/PlatformServices.h"
#include "render/FrameRenderer.h"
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
    // Kept between screenshots, so that its copies of pictures and glyphs are made once.
    render::FrameRenderer renderer(platform::sdl::gameFont());
    driver.setRenderer([&](engine::Engine& e, int w, int h) { return renderer.capture(e, w, h); });
    engine.loadScene(0);
    return driver.run(std::cin);
}

int runWindow(engine::Engine& engine, const CommandLineOptions& options) {
    int sink = engine::Log::addSink(engine::stderrSink);
    auto services = platform::sdl::PlatformServices::desktop(engine, serviceConfigs(options));
    engine.loadScene(0);
    platform::sdl::DesktopOptions desktop;
    desktop.processEndsAfter = true;
    int code = platform::sdl::runDesktop(engine, desktop);
    engine.runQuitSteps();
    engine::Log::removeSink(sink);
    // The quit steps ran and the store is written: the process ends here,
    // without taking the scenes, pictures and libraries apart one by one.
    std::cout.flush();
    std::fflush(nullptr);
    std::_Exit(code);
}

}  // namespace

int runGame(const CommandLineOptions& options) {
    if (!applySettings(options)) return 2;
    engine::Engine engine(engineConfig(options));
    prepare(engine, options);
    return options.headless ? runHeadless(engine, options) : runWindow(engine, options);
}

}  // namespace app
