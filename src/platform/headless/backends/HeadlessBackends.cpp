#include "platform/headless/services/HeadlessServices.h"

namespace headless {

std::unique_ptr<platform::common::PlatformServices> makeHeadlessServices(
    engine::Engine& engine, const platform::common::PlatformServices::Configs& configs, RecordingHost::LineSink sink) {
    return std::make_unique<platform::common::PlatformServices>(
        engine, configs, [sink = std::move(sink)](platform::common::HostPresenter& presenter,
                                                  const platform::common::HostConfig& host) {
            return std::make_unique<RecordingHost>(sink, presenter, host);
        });
}

}  // namespace headless
