/*
 * Records each host call as a JSON line in the sink, then checks the method and acts on it through
 * the presenter or the configured package list. The presenter is held by reference and must
 * outlive the host.
 */
#include "platform/headless/services/RecordingHost.h"

#include <algorithm>

#include "engine/platform/HostMethods.h"

namespace headless {

using platform::common::HostPresenter;

RecordingHost::RecordingHost(LineSink sink, HostPresenter& presenter, platform::common::HostConfig config)
    : sink_(std::move(sink)), presenter_(presenter), config_(std::move(config)) {
    presenter_.showCover();
}

nlohmann::json RecordingHost::callLine(const std::string& method, const engine::HostArgs& args) {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& a : args) list.push_back(a ? nlohmann::json(*a) : nlohmann::json(nullptr));
    return {{"host", method}, {"args", list}};
}

void RecordingHost::call(const std::string& method, const engine::HostArgs& args) {
    if (sink_) sink_(callLine(method, args));
    // Comes after the line is written, so a refused call is still on record, and before args[0] is
    // read below.
    engine::requireHostMethod(method, args.size(), false);
    if (method == "showToastShort") presenter_.toast(args[0].value_or(""), HostPresenter::kShortToastSeconds);
    if (method == "showToastLong") presenter_.toast(args[0].value_or(""), HostPresenter::kLongToastSeconds);
    if (method == "hideLogoView") presenter_.hideCover();
}

bool RecordingHost::callBool(const std::string& method, const engine::HostArgs& args) {
    if (sink_) sink_(callLine(method, args));
    engine::requireHostMethod(method, args.size(), true);
    // The method name picks nothing here: whatever passes the check is answered by looking up
    // args[0], with a missing id searched as empty text.
    const std::string id = args[0].value_or("");
    return std::find(config_.installedPackages.begin(), config_.installedPackages.end(), id) !=
           config_.installedPackages.end();
}

}  // namespace headless
