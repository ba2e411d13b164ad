#pragma once

#include "platform/common/PresentingHost.h"

namespace engine {
class Device;
}

namespace platform::browser {

// The host activity of the browser page: shares the picture through the page
// (the system's share sheet where the browser has one, else a download), opens
// store pages in a new tab, answers the installed-app check from its settings,
// shows toasts and the start-up cover as overlays, as the desktop host does.
// Unknown methods throw.
class PageHost : public common::PresentingHost {
public:
    // Shows the start-up cover at once.
    PageHost(engine::Device& device, common::HostPresenter& presenter, common::HostConfig config);

private:
    void shareImage(const engine::HostArg& imagePath, const engine::HostArg& text) override;
    void open(const engine::HostArg& address) override;
    void backKeyPressed() override;

    engine::Device& device_;
};

// Makes the device open addresses in a new tab of the browser (after its own scheme rules).
void useTabsForAddresses(engine::Device& device);

}  // namespace platform::browser
