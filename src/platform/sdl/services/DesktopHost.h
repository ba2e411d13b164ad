#pragma once

#include <filesystem>
#include <string>

#include "engine/platform/HostActivity.h"
#include "platform/common/HostPresenter.h"
#include "platform/common/ServiceConfigs.h"

namespace engine {
class Device;
}

namespace platform::sdl {

// The host activity on the desktop: shares by saving the picture in the
// pictures folder and putting the text on the clipboard, opens store pages in
// the browser, answers the installed-app check from its settings, shows
// toasts and the start-up cover as overlays. Unknown methods throw.
class DesktopHost : public engine::HostActivity {
public:
    // Shows the start-up cover at once.
    DesktopHost(engine::Device& device, common::HostPresenter& presenter, common::HostConfig config);

    void call(const std::string& method, const engine::HostArgs& args) override;
    bool callBool(const std::string& method, const engine::HostArgs& args) override;

    // The browser address a "gotoMarket" argument opens: market links become the store's web page.
    std::string webAddressFor(const std::string& marketOrUrl) const;
    // Where the last share saved its picture.
    const std::filesystem::path& lastSharedPicture() const { return lastShared_; }

private:
    void shareImage(const engine::HostArg& imagePath, const engine::HostArg& text);
    void open(const engine::HostArg& address);

    engine::Device& device_;
    common::HostPresenter& presenter_;
    common::HostConfig config_;
    std::filesystem::path lastShared_;
};

}  // namespace platform::sdl
