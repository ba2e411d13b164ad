#pragma once

#include <memory>

#include "platform/common/PlatformBackends.h"

namespace platform::sdl {

// The desktop set of platform backends: DesktopHost, addresses opened in the browser.
std::unique_ptr<common::PlatformBackends> desktopBackends(engine::Engine& engine,
                                                          const common::PlatformConfigs& configs);

}  // namespace platform::sdl
