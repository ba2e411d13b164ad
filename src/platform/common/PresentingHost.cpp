/*
 * Turns host calls made by name into presenter actions or virtual hooks that a concrete host
 * overrides. Both entry points first let sawCall() see the call, then check it against the method
 * table, and only then act on it.
 */
#include "platform/common/PresentingHost.h"

#include <algorithm>
#include <stdexcept>

#include "engine/base/Device.h"
#include "engine/platform/HostMethods.h"
#include "platform/common/StoreAddress.h"

namespace platform::common {

PresentingHost::PresentingHost(HostPresenter& presenter, HostConfig config)
    : presenter_(presenter), config_(std::move(config)) {
    presenter_.showCover();
}

void PresentingHost::call(const std::string& method, const engine::HostArgs& args) {
    sawCall(method, args);
    // Must come before the branches below, which index args without looking at its size
    // themselves.
    engine::requireHostMethod(method, args.size(), false);
    if (method == "shareImage") return shareImage(args[0], args[1]);
    if (method == "gotoMarket") return open(args[0]);
    if (method == "showMoreGames") return open(config_.moreGamesUrl);
    // A missing text is shown as an empty toast.
    if (method == "showToastShort") return presenter_.toast(args[0].value_or(""), HostPresenter::kShortToastSeconds);
    if (method == "showToastLong") return presenter_.toast(args[0].value_or(""), HostPresenter::kLongToastSeconds);
    if (method == "hideLogoView") return presenter_.hideCover();
    if (method == "backKeyPressed") backKeyPressed();
}

bool PresentingHost::callBool(const std::string& method, const engine::HostArgs& args) {
    sawCall(method, args);
    engine::requireHostMethod(method, args.size(), true);
    // The method name is not looked at again after the table check, and a missing id is searched
    // for as an empty string.
    const std::string id = args[0].value_or("");
    return std::find(config_.installedPackages.begin(), config_.installedPackages.end(), id) !=
           config_.installedPackages.end();
}

void PresentingHost::sawCall(const std::string&, const engine::HostArgs&) {}
void PresentingHost::shareImage(const engine::HostArg&, const engine::HostArg&) {}
void PresentingHost::open(const engine::HostArg&) {}
void PresentingHost::backKeyPressed() {}

void PresentingHost::openInBrowser(engine::Device& device, const engine::HostArg& address) const {
    // Only gotoMarket can pass a missing address, since showMoreGames hands over a configured
    // string that is present even when blank.
    if (!address) throw std::invalid_argument("gotoMarket needs an address");
    device.openUrl(storeWebAddress(config_.storeWebHost, *address));
}

}  // namespace platform::common
