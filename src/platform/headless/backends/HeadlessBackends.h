#pragma once

#include <memory>

#include "platform/common/PlatformBackends.h"
#include "platform/headless/backends/RecordingHost.h"

namespace headless {

// The headless set of platform backends: the recording host writing its
// lines to sink (the driver's emitLine), simulated ad networks, local game
// services and the offscreen screen capture.
std::unique_ptr<platform::common::PlatformBackends> makeHeadlessBackends(
    engine::Engine& engine, const platform::common::PlatformBackends::Configs& configs, RecordingHost::LineSink sink);

}  // namespace headless
