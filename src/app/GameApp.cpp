/*
 * Turns parsed options into a game, headless or in a window. Both entry points register the
 * settings table, then apply the --set values, and make an engine only after that. runGame runs
 * the game to its end and returns an exit code, while prepareGame hands a made engine and its
 * service configuration to the caller. In runGame an EarlyLog exists from the first line, so
 * start-up messages are held until the outputs are attached.
 */
#include "app/GameApp.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>

#include "app/DemoServices.h"
#include "app/EarlyLog.h"
#include "app/EngineSetup.h"
#include "app/FrontEnds.h"
#include "app/GameStateReport.h"
#include "app/Scenes.h"
#include "app/art/Art.h"
#include "engine/Engine.h"
#include "engine/base/Log.h"
#include "foundation/AppSettings.h"
#include "foundation/SettingsTable.h"
#include "platform/common/GameFont.h"
#include "platform/headless/HeadlessDriver.h"
#include "platform/headless/StopSignals.h"
#include "platform/headless/backends/HeadlessBackends.h"
#include "render/FrameRenderer.h"

namespace app {

namespace {

// Applies --set overrides; false (with a message) for a name no part of the game defines.
bool applySettings(const CommandLineOptions& options) {
    // Values are applied in the order given, so the last of two for one name stands. A failure
    // stops the loop and leaves the earlier ones set.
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

void prepare(engine::Engine& engine, const CommandLineOptions& options) {
    applyRunOptions(engine, options);
    // Art is registered before a scene loads, because the scene builders ask the resources for
    // pictures and sounds by name.
    registerArt(engine.resources());
    registerScenes(engine);
}

// One renderer for the driver's screenshots, kept between them so that its copies of pictures and
// glyphs are made once; texts in the font the art registered, as in the window and the page.
headless::HeadlessDriver::Renderer screenshotRenderer(const engine::Resources& resources) {
    auto renderer = std::make_shared<render::FrameRenderer>(platform::common::gameFont(resources));
    // The lambda holds the renderer by shared_ptr, so copies of the function share one renderer
    // and its caches.
    return [renderer](engine::Engine& e, int w, int h) { return renderer->capture(e, w, h); };
}

// Locals are destroyed in reverse order: the built-in service goes first, then the backends, and
// last the driver that the backends' callback refers to.
int runHeadless(engine::Engine& engine, const CommandLineOptions& options, EarlyLog& early) {
    headless::HeadlessDriver driver(engine, std::cout, options.fps);
    early.passOn();
    // Host calls show up in the output as {"host":...} lines.
    auto backends = headless::makeHeadlessBackends(engine, serviceConfigs(options),
                                                   [&driver](const nlohmann::json& line) { driver.emitLine(line); });
    driver.setStateReport(gameStateReport);
    // This may point webURL at the local leaderboard, so it runs before the first scene loads. The
    // result is held until the run is over.
    auto builtIn = startBuiltInServices(options.dataDir);
    driver.setRenderer(screenshotRenderer(engine.resources()));
    engine.loadScene(0);
    headless::catchStopSignals();
    return driver.run(std::cin);
}

}  // namespace

// When a --set value is refused, the returned game has a null engine and the message is already on
// standard error. Unlike runGame, this applies no demo services.
PreparedGame prepareGame(const CommandLineOptions& options) {
    PreparedGame game;
    settings::registerTable();
    if (!applySettings(options)) return game;
    game.engine = std::make_unique<engine::Engine>(engineConfig(options));
    prepare(*game.engine, options);
    game.configs = serviceConfigs(options);
    return game;
}

int runGame(const CommandLineOptions& options) {
    EarlyLog early;
    settings::registerTable();
    // Placed between the two steps on purpose: the demo values replace the table's defaults, and a
    // --set value replaces them in turn.
    if (options.headless) useDemoServices();
    // The same exit code as for a command line that cannot be parsed. Returning here destroys
    // early, which writes its held lines to standard error.
    if (!applySettings(options)) return 2;
    if (options.headless) {
        engine::Engine engine(engineConfig(options));
        prepare(engine, options);
        return runHeadless(engine, options, early);
    }
    return runWindowGame(options, early);
}

}  // namespace app
