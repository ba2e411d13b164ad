#pragma once

#include "platform/common/PresentingHost.h"

namespace engine {
class Device;
}

namespace platform::sdl {

// The host activity on the desktop: shares by saving the picture in the
// pictures folder and putting the text on the clipboard, opens store pages in
// the browser, answers the installed-app check from its settings, shows
// toasts and the start-up cover as overlays. Unknown methods throw.
class DesktopHost : public common::PresentingHost {
public:
    // Shows the start-up cover at once.
    DesktopHost(engine::Device& device, common::HostPresenter& presenter, common::HostConfig config);

private:
    void shareImage(const engine::HostArg& imagePath, const engine::HostArg& text) override;
    void open(const engine::HostArg& address) override;
    void backKeyPressed() override;

    engine::Device& device_;
};

}  // namespace platform::sdl
