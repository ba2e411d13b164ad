#pragma once

#include <memory>

#include "platform/headless/services/RecordingHost.h"
#include "platform/sdl/services/PlatformServices.h"

namespace headless {

// The headless set of platform services: the recording host writing its
// lines to sink (the driver's emitLine), simulated ad networks, local game
// services and the offscreen screen capture.
std::unique_ptr<platform::sdl::PlatformServices> makeHeadlessServices(
    engine::Engine& engine, const platform::sdl::PlatformServices::Configs& configs, RecordingHost::LineSink sink);

}  // namespace headless
