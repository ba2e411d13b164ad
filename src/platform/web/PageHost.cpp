/*
 * Answers the game's host calls in the browser build: toasts and the cover go to the presenter,
 * addresses to the device, and pictures to the page's share import. call serves the methods
 * without a result and callBool the one kind of question, whether a package is installed. The
 * device and presenter are held by reference and must outlive the host.
 */
#include "platform/web/PageHost.h"

#include <algorithm>

#include "engine/base/Device.h"
#include "engine/base/FileOps.h"
#include "engine/base/Log.h"
#include "engine/platform/HostMethods.h"
#include "platform/common/StoreAddress.h"
#include "platform/web/PageImports.h"

namespace platform::web {

PageHost::PageHost(engine::Device& device, common::HostPresenter& presenter, common::HostConfig config)
    : device_(device), presenter_(presenter), config_(std::move(config)) {
    presenter_.showCover();
}

void PageHost::call(const std::string& method, const engine::HostArgs& args) {
    // Comes before the branches because they index args without a size test of their own.
    engine::requireHostMethod(method, args.size(), false);
    if (method == "shareImage") return shareImage(args[0], args[1]);
    if (method == "gotoMarket") return open(args[0]);
    if (method == "showMoreGames") return open(config_.moreGamesUrl);
    if (method == "showToastShort") return presenter_.toast(args[0].value_or(""), common::HostPresenter::kShortToastSeconds);
    if (method == "showToastLong") return presenter_.toast(args[0].value_or(""), common::HostPresenter::kLongToastSeconds);
    if (method == "hideLogoView") return presenter_.hideCover();
    if (method == "backKeyPressed") engine::Log::info("Host: back key pressed");
}

bool PageHost::callBool(const std::string& method, const engine::HostArgs& args) {
    engine::requireHostMethod(method, args.size(), true);
    const std::string id = args[0].value_or("");
    // There is no package manager to ask, so the answer comes from the configured list; a null id
    // is looked up as an empty string.
    return std::find(config_.installedPackages.begin(), config_.installedPackages.end(), id) !=
           config_.installedPackages.end();
}

void PageHost::open(const engine::HostArg& address) {
    // A null address is a caller's error and throws, while an unreadable picture in shareImage is
    // only logged and shown as a toast.
    if (!address) throw std::invalid_argument("gotoMarket needs an address");
    device_.openUrl(common::storeWebAddress(config_.storeWebHost, *address));
}

void PageHost::shareImage(const engine::HostArg& imagePath, const engine::HostArg& text) {
    if (!imagePath) throw std::invalid_argument("shareImage needs a picture");
    const auto png = engine::fileOps().read(*imagePath);
    if (!png) {
        engine::Log::error("Host: cannot read the picture to share: " + *imagePath);
        presenter_.toast("Could not share the picture", common::HostPresenter::kShortToastSeconds);
        return;
    }
    const std::string words = text.value_or("");
    // The page gets raw pointers with lengths. Both buffers are locals that end with this
    // function, so they can be read only during the call.
    tepora_share_image(png->data(), static_cast<int>(png->size()), words.data(), static_cast<int>(words.size()));
    engine::Log::info("Host: picture handed to the browser to share");
}

void useTabsForAddresses(engine::Device& device) {
    // The length goes along because the page sees only a pointer into memory.
    device.onOpenUrl = [](const std::string& url) { tepora_open_url(url.data(), static_cast<int>(url.size())); };
}

}  // namespace platform::web
