#include <memory>

#include "app/FrontEnds.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "platform/sdl/DesktopApp.h"
#include "platform/sdl/OffscreenRenderer.h"
#include "platform/sdl/services/PlatformServices.h"

namespace app {

int runWindow(engine::Engine& engine, const platform::sdl::PlatformConfigs& configs) {
    int sink = engine::Log::addSink(engine::stderrSink);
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
