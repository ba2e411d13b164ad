#pragma once

#include <string>

#include "engine/platform/HostActivity.h"
#include "platform/common/HostPresenter.h"
#include "platform/common/ServiceConfigs.h"

namespace engine {
class Device;
}

namespace platform::common {

// What every host activity of ours does alike, driven by the host-method table:
// checks each call against the table (unknown methods throw), shows toasts and
// the start-up cover through the presenter, and answers the installed-app check
// from its settings. Sharing, opening addresses and the back key are each
// host's own; by default they do nothing.
class PresentingHost : public engine::HostActivity {
public:
    // Shows the start-up cover at once.
    PresentingHost(HostPresenter& presenter, HostConfig config);

    void call(const std::string& method, const engine::HostArgs& args) final;
    bool callBool(const std::string& method, const engine::HostArgs& args) final;

protected:
    // Sees every call first, before it is checked against the table.
    virtual void sawCall(const std::string& method, const engine::HostArgs& args);
    // "shareImage": the picture file and the share text.
    virtual void shareImage(const engine::HostArg& imagePath, const engine::HostArg& text);
    // "gotoMarket" (its argument) and "showMoreGames" (the more-games address).
    virtual void open(const engine::HostArg& address);
    // "backKeyPressed".
    virtual void backKeyPressed();

    // Opens a market link or address in the device's browser, market links as the
    // store's web page; throws for a missing address.
    void openInBrowser(engine::Device& device, const engine::HostArg& address) const;

    HostPresenter& presenter() { return presenter_; }
    HostConfig& config() { return config_; }

private:
    HostPresenter& presenter_;
    HostConfig config_;
};

}  // namespace platform::common
