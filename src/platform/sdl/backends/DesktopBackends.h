#pragma once

#include <memory>

#include "platform/common/PlatformServices.h"

namespace platform::sdl {

// The desktop set of platform services: DesktopHost, addresses opened in the browser.
std::unique_ptr<common::PlatformServices> desktopServices(engine::Engine& engine,
                                                          const common::PlatformConfigs& configs);

}  // namespace platform::sdl
