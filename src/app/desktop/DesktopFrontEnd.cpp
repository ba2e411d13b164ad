#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <utility>

#include "app/EmbeddedLeaderboard.h"
#include "app/EngineSetup.h"
#include "app/FrontEnds.h"
#include "app/Scenes.h"
#include "app/art/Art.h"
#include "app/art/ArtNames.h"
#include "engine/Engine.h"
#include "engine/base/Log.h"
#include "platform/sdl/DesktopApp.h"
#include "platform/sdl/DisplaySession.h"
#include "platform/sdl/TerminalLog.h"
#include "platform/sdl/backends/DesktopBackends.h"

namespace app {

namespace {

// Opens the display the window needs and keeps it for the run; null (with the
// reason and the way out on standard error) when there is none.
std::shared_ptr<void> openDisplay() {
    auto display = std::make_shared<platform::sdl::DisplaySession>();
    if (display->found()) return display;
    std::cerr << "tepora: no display found (" << display->reason() << ").\n"
              << "tepora: the window needs an X11 or Wayland session; without one, run the headless game:\n"
              << "tepora:   tepora --headless   (commands on standard input, see tepora(6))\n";
    return nullptr;
}

// Runs the game in its window until it ends (scene 0 is loaded here); ends the process.
// afterFirstFrame runs once the first frame is on screen.
[[noreturn]] void runWindow(engine::Engine& engine, const CommandLineOptions& options, EarlyLog& early,
                            std::function<void()> afterFirstFrame) {
    // A player's terminal gets what needs attention; --verbose gives every line.
    int sink = engine::Log::addLocatedSink(
        platform::sdl::terminalSink(options.verbose ? engine::LogLevel::Info : engine::LogLevel::Warning));
    early.passOn();
    auto backends = platform::sdl::desktopBackends(engine, serviceConfigs(options));
    engine.loadScene(0);
    platform::sdl::DesktopOptions desktop;
    desktop.processEndsAfter = true;
    desktop.sizeFile = options.dataDir / "window-size";
    desktop.soundLibraryMessages = options.verbose;
    desktop.afterFirstFrame = std::move(afterFirstFrame);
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

std::shared_ptr<void> startBuiltInServices(const std::filesystem::path& dataDir) {
    return startEmbeddedLeaderboard(dataDir);
}

int runWindowGame(const CommandLineOptions& options, EarlyLog& early) {
    // Drawing starts at once, beside SDL's start; the logo scene waits only for its own picture.
    ArtBuild pictures({art::kLogo.name});
    // Checked before the store opens: a run nobody can see must not use up the first launch.
    auto display = openDisplay();
    if (!display) return 1;
    engine::Engine engine(engineConfig(options));
    applyRunOptions(engine, options);
    pictures.registerFirst(engine.resources());
    // The rest of the art and the built-in leaderboard are made on workers once the first
    // frame is up (or when the game scene is about to be built, whichever comes first).
    std::optional<EmbeddedLeaderboardStart> leaderboard;
    auto startTheRest = [&] {
        if (leaderboard) return;
        pictures.drawRest();
        leaderboard.emplace(options.dataDir);
    };
    std::unique_ptr<scoreserver::ScoreService> service;
    registerScenes(engine, [&](engine::Engine& e) {
        startTheRest();
        pictures.registerAll(e.resources());
        service = leaderboard->takeService();
    });
    // The process ends in there, with the art and the service left to that end.
    runWindow(engine, options, early, startTheRest);
}


}  // namespace app
