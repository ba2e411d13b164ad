/*
 * Assembles the desktop's backends: it points the device's address opening at the browser, then
 * supplies the factory that makes a DesktopHost from a presenter and its settings.
 */
#include "platform/sdl/backends/DesktopBackends.h"

#include "engine/Engine.h"
#include "platform/sdl/backends/BrowserOpener.h"
#include "platform/sdl/backends/DesktopHost.h"

namespace platform::sdl {

using common::HostConfig;
using common::HostPresenter;
using common::PlatformBackends;

std::unique_ptr<PlatformBackends> desktopBackends(engine::Engine& engine,
                                                  const common::PlatformConfigs& configs) {
    useBrowserForAddresses(engine.device());
    // The factory captures this device by reference, so the engine must outlive it.
    engine::Device& device = engine.device();
    return std::make_unique<PlatformBackends>(
        engine, configs, [&device](HostPresenter& presenter, const HostConfig& host) {
            return std::make_unique<DesktopHost>(device, presenter, host);
        });
}

}  // namespace platform::sdl
