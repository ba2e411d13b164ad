#include "platform/sdl/services/DesktopServices.h"

#include "engine/Engine.h"
#include "platform/sdl/services/BrowserOpener.h"
#include "platform/sdl/services/DesktopHost.h"

namespace platform::sdl {

using common::HostConfig;
using common::HostPresenter;
using common::PlatformServices;

std::unique_ptr<PlatformServices> desktopServices(engine::Engine& engine,
                                                  const common::PlatformConfigs& configs) {
    useBrowserForAddresses(engine.device());
    engine::Device& device = engine.device();
    return std::make_unique<PlatformServices>(
        engine, configs, [&device](HostPresenter& presenter, const HostConfig& host) {
            return std::make_unique<DesktopHost>(device, presenter, host);
        });
}

}  // namespace platform::sdl
