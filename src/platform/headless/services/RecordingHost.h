#pragma once

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/platform/HostActivity.h"
#include "platform/common/HostPresenter.h"
#include "platform/common/ServiceConfigs.h"

namespace headless {

// The host activity of the headless game: writes every call as a line
// {"host":NAME,"args":[...]} (null for a missing text), then does what a
// host would where the game can see it: the installed-app check from its
// settings, toasts and the start-up cover as overlays. Unknown methods throw
// after their line is written.
class RecordingHost : public engine::HostActivity {
public:
    using LineSink = std::function<void(const nlohmann::json&)>;

    // Shows the start-up cover at once.
    RecordingHost(LineSink sink, platform::common::HostPresenter& presenter, platform::common::HostConfig config);

    void call(const std::string& method, const engine::HostArgs& args) override;
    bool callBool(const std::string& method, const engine::HostArgs& args) override;

    // The line written for a call.
    static nlohmann::json callLine(const std::string& method, const engine::HostArgs& args);

private:
    LineSink sink_;
    platform::common::HostPresenter& presenter_;
    platform::common::HostConfig config_;
};

}  // namespace headless
