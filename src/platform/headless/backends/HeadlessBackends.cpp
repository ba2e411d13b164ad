/*
 * Builds the platform backends with a factory that makes a RecordingHost when given a presenter
 * and host settings, so the host's lines reach the caller's sink.
 */
#include "platform/headless/backends/HeadlessBackends.h"

namespace headless {

std::unique_ptr<platform::common::PlatformBackends> makeHeadlessBackends(
    engine::Engine& engine, const platform::common::PlatformBackends::Configs& configs, RecordingHost::LineSink sink) {
    return std::make_unique<platform::common::PlatformBackends>(
        engine, configs, [sink = std::move(sink)](platform::common::HostPresenter& presenter,
                                                  const platform::common::HostConfig& host) {
            // Passes a copy of sink, so the factory can run again.
            return std::make_unique<RecordingHost>(sink, presenter, host);
        });
}

}  // namespace headless
