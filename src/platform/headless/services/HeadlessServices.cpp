/*
 * Builds the platform services with a factory that supplies the recording host. The factory owns
 * the sink and passes a copy to each host, so it stays usable after the first.
 */
#include "platform/headless/services/HeadlessServices.h"

namespace headless {

std::unique_ptr<platform::sdl::PlatformServices> makeHeadlessServices(
    engine::Engine& engine, const platform::sdl::PlatformServices::Configs& configs, RecordingHost::LineSink sink) {
    return std::make_unique<platform::sdl::PlatformServices>(
        engine, configs, [sink = std::move(sink)](platform::sdl::HostPresenter& presenter,
                                                  const platform::sdl::HostConfig& host) {
            return std::make_unique<RecordingHost>(sink, presenter, host);
        });
}

}  // namespace headless
