/*
 * Hands the host's outward actions, sharing a picture and opening addresses, to the page, with
 * addresses going through the device. A picture is read whole from its file and passed as bytes,
 * since the page gets a pointer into the module's memory.
 */
#include "platform/browser/PageHost.h"

#include "engine/base/Device.h"
#include "engine/base/FileOps.h"
#include "engine/base/Log.h"
#include "platform/browser/PageImports.h"

namespace platform::browser {

PageHost::PageHost(engine::Device& device, common::HostPresenter& presenter, common::HostConfig config)
    : PresentingHost(presenter, std::move(config)), device_(device) {}

void PageHost::open(const engine::HostArg& address) { openInBrowser(device_, address); }

void PageHost::backKeyPressed() { engine::Log::info("Host: back key pressed"); }

void PageHost::shareImage(const engine::HostArg& imagePath, const engine::HostArg& text) {
    // A missing path is a caller's mistake and throws, while a file that cannot be read is
    // reported to the player with a toast.
    if (!imagePath) throw std::invalid_argument("shareImage needs a picture");
    const auto png = engine::fileOps().read(*imagePath);
    if (!png) {
        engine::Log::error("Host: cannot read the picture to share: " + *imagePath);
        presenter().toast("Could not share the picture", common::HostPresenter::kShortToastSeconds);
        return;
    }
    const std::string words = text.value_or("");
    tepora_share_image(png->data(), static_cast<int>(png->size()), words.data(), static_cast<int>(words.size()));
    engine::Log::info("Host: picture handed to the browser to share");
}

void useTabsForAddresses(engine::Device& device) {
    // The lambda captures nothing, so the device can keep it longer than any host lives.
    device.onOpenUrl = [](const std::string& url) { tepora_open_url(url.data(), static_cast<int>(url.size())); };
}

}  // namespace platform::browser
