#pragma once

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/common/PresentingHost.h"

namespace headless {

// The host activity of the headless game: writes every call as a line
// {"host":NAME,"args":[...]} (null for a missing text), then does what a
// host would where the game can see it: the installed-app check from its
// settings, toasts and the start-up cover as overlays. Unknown methods throw
// after their line is written.
class RecordingHost : public platform::common::PresentingHost {
public:
    using LineSink = std::function<void(const nlohmann::json&)>;

    // Shows the start-up cover at once.
    RecordingHost(LineSink sink, platform::common::HostPresenter& presenter, platform::common::HostConfig config);

    // The line written for a call.
    static nlohmann::json callLine(const std::string& method, const engine::HostArgs& args);

private:
    void sawCall(const std::string& method, const engine::HostArgs& args) override;

    LineSink sink_;
};

}  // namespace headless
