/*
 * Turns each host call reported through sawCall into a JSON line and hands it to the sink; the
 * rest is left to PresentingHost.
 */
#include "platform/headless/backends/RecordingHost.h"

namespace headless {

using platform::common::HostPresenter;

RecordingHost::RecordingHost(LineSink sink, HostPresenter& presenter, platform::common::HostConfig config)
    : PresentingHost(presenter, std::move(config)), sink_(std::move(sink)) {}

nlohmann::json RecordingHost::callLine(const std::string& method, const engine::HostArgs& args) {
    // Starts as an array so that a call without arguments gives "args":[] and not null.
    nlohmann::json list = nlohmann::json::array();
    for (const auto& a : args) list.push_back(a ? nlohmann::json(*a) : nlohmann::json(nullptr));
    return {{"host", method}, {"args", list}};
}

void RecordingHost::sawCall(const std::string& method, const engine::HostArgs& args) {
    // Calling an empty std::function would throw.
    if (sink_) sink_(callLine(method, args));
}

}  // namespace headless
