/*
 * Supplies the desktop side of the front end: the display check, the built-in leaderboard and the
 * window run. The first two come back as shared_ptr<void>, so a caller can keep them alive without
 * knowing their types. runWindow does not return to its caller: it ends the process with the
 * loop's exit code.
 */
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>

#include "app/EmbeddedLeaderboard.h"
#include "app/FrontEnds.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "platform/sdl/DesktopApp.h"
#include "platform/sdl/DisplaySession.h"
#include "platform/sdl/services/PlatformServices.h"

namespace app {

std::shared_ptr<void> openDisplay() {
    auto display = std::make_shared<platform::sdl::DisplaySession>();
    if (display->found()) return display;
    std::cerr << "tepora: no display found (" << display->reason() << ").\n"
              << "tepora: the window needs an X11 or Wayland session; without one, run the headless game:\n"
              << "tepora:   tepora --headless   (commands on standard input, see tepora(6))\n";
    return nullptr;
}

std::shared_ptr<void> startBuiltInServices(const std::filesystem::path& dataDir) {
    return startEmbeddedLeaderboard(dataDir);
}

int runWindow(engine::Engine& engine, const platform::sdl::PlatformConfigs& configs, EarlyLog& early) {
    int sink = engine::Log::addSink(engine::stderrSink);
    // Comes after addSink, because passOn writes to the sinks attached at that moment.
    early.passOn();
    auto services = platform::sdl::PlatformServices::desktop(engine, configs);
    engine.loadScene(0);
    platform::sdl::DesktopOptions desktop;
    desktop.processEndsAfter = true;
    int code = platform::sdl::runDesktop(engine, desktop);
    // Runs while the sink is still attached, so lines logged by the quit steps reach standard
    // error.
    engine.runQuitSteps();
    engine::Log::removeSink(sink);
    // The quit steps ran and the store is written: the process ends here,
    // without taking the scenes, pictures and libraries apart one by one.
    std::cout.flush();
    // _Exit runs no destructors and may leave stdio buffers unwritten, so every open output stream
    // is flushed first.
    std::fflush(nullptr);
    std::_Exit(code);
}

}  // namespace app
