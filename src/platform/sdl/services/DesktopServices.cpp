/*
 * Builds the desktop set of services by giving PlatformServices a factory that makes a
 * DesktopHost.
 */
#include "engine/Engine.h"
#include "platform/sdl/services/BrowserOpener.h"
#include "platform/sdl/services/DesktopHost.h"
#include "platform/sdl/services/PlatformServices.h"

namespace platform::sdl {

std::unique_ptr<PlatformServices> PlatformServices::desktop(engine::Engine& engine, const Configs& configs) {
    useBrowserForAddresses(engine.device());
    engine::Device& device = engine.device();
    // The factory runs inside the PlatformServices constructor, because the presenter it needs is
    // a member that exists only from then on.
    return std::make_unique<PlatformServices>(
        engine, configs, [&device](HostPresenter& presenter, const HostConfig& host) {
            return std::make_unique<DesktopHost>(device, presenter, host);
        });
}

}  // namespace platform::sdl
