#pragma once

#include <memory>

#include "platform/common/PlatformServices.h"
#include "platform/headless/services/RecordingHost.h"

namespace headless {

// The headless set of platform services: the recording host writing its
// lines to sink (the driver's emitLine), simulated ad networks, local game
// services and the offscreen screen capture.
std::unique_ptr<platform::common::PlatformServices> makeHeadlessServices(
    engine::Engine& engine, const platform::common::PlatformServices::Configs& configs, RecordingHost::LineSink sink);

}  // namespace headless
