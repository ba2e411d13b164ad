#include <iostream>
#include <memory>

#include "app/EmbeddedLeaderboard.h"
#include "app/FrontEnds.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "platform/sdl/DesktopApp.h"
#include "platform/sdl/DisplaySession.h"
#include "platform/sdl/OffscreenRenderer.h"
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
    early.passOn();
    auto services = platform::sdl::PlatformServices::desktop(engine, configs);
    engine.loadScene(0);
    int code = platform::sdl::runDesktop(engine, {});
    engine.runQuitSteps();
    engine::Log::removeSink(sink);
    return code;
}

// One offscreen renderer, made at the first screenshot and kept for the next ones.
headless::HeadlessDriver::Renderer screenshotRenderer() {
    auto renderer = std::make_shared<std::unique_ptr<platform::sdl::OffscreenRenderer>>();
    return [renderer](engine::Engine& e, int w, int h) {
        auto& r = *renderer;
        if (!r || !r->valid()) r = std::make_unique<platform::sdl::OffscreenRenderer>(w, h);
        return r->valid() ? r->render(e) : engine::ImageData{};
    };
}

}  // namespace app
