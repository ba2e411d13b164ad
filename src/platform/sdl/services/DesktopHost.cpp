/*
 * Answers the game's host calls, which arrive as a method name with arguments. call carries out
 * actions and callBool answers the installed-app question; both check the name and the argument
 * count before touching the arguments. Toasts and the cover go to the presenter, addresses are
 * turned into web addresses and go to the device, and pictures are copied into the pictures
 * folder.
 */
#include "platform/sdl/services/DesktopHost.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <ctime>

#include "engine/base/Device.h"
#include "engine/base/Log.h"
#include "engine/platform/HostMethods.h"
#include "platform/common/StoreAddress.h"
#include "platform/sdl/services/BrowserOpener.h"

namespace platform::sdl {

using common::HostConfig;
using common::HostPresenter;
using common::storeWebAddress;

namespace {

// "tepora-YYYYMMDD-HHMMSS.png", with "-N" added until the name is free.
std::filesystem::path freePictureName(const std::filesystem::path& folder) {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::filesystem::path file = folder / ("tepora-" + std::string(stamp) + ".png");
    // The plain name is tried first, then "-2", "-3" and so on, so several shares within one
    // second keep separate files.
    for (int n = 2; std::filesystem::exists(file); ++n)
        file = folder / ("tepora-" + std::string(stamp) + "-" + std::to_string(n) + ".png");
    return file;
}

}  // namespace

DesktopHost::DesktopHost(engine::Device& device, HostPresenter& presenter, HostConfig config)
    : device_(device), presenter_(presenter), config_(std::move(config)) {
    // Works on the member, since the parameter has been moved from. An empty setting means the
    // user's own pictures folder.
    if (config_.picturesDir.empty()) config_.picturesDir = userPicturesDir();
    // The cover stays the presenter's business until the game calls hideLogoView.
    presenter_.showCover();
}

void DesktopHost::call(const std::string& method, const engine::HostArgs& args) {
    // Has to stay first: the branches below index args by position without a check of their own.
    engine::requireHostMethod(method, args.size(), false);
    if (method == "shareImage") return shareImage(args[0], args[1]);
    if (method == "gotoMarket") return open(args[0]);
    if (method == "showMoreGames") return open(config_.moreGamesUrl);
    // A null message is shown as an empty one, unlike a null address or picture, which throws.
    if (method == "showToastShort") return presenter_.toast(args[0].value_or(""), HostPresenter::kShortToastSeconds);
    if (method == "showToastLong") return presenter_.toast(args[0].value_or(""), HostPresenter::kLongToastSeconds);
    if (method == "hideLogoView") return presenter_.hideCover();
    if (method == "backKeyPressed") engine::Log::info("Host: back key pressed");
}

bool DesktopHost::callBool(const std::string& method, const engine::HostArgs& args) {
    engine::requireHostMethod(method, args.size(), true);
    // A null id is looked up as an empty string; the answer comes from the configured list, not
    // from the system.
    const std::string id = args[0].value_or("");
    return std::find(config_.installedPackages.begin(), config_.installedPackages.end(), id) !=
           config_.installedPackages.end();
}

std::string DesktopHost::webAddressFor(const std::string& marketOrUrl) const {
    return storeWebAddress(config_.storeWebHost, marketOrUrl);
}

void DesktopHost::open(const engine::HostArg& address) {
    if (!address) throw std::invalid_argument("gotoMarket needs an address");
    // Both gotoMarket and showMoreGames end here, so both get the same conversion to a web
    // address.
    device_.openUrl(webAddressFor(*address));
}

void DesktopHost::shareImage(const engine::HostArg& imagePath, const engine::HostArg& text) {
    if (!imagePath) throw std::invalid_argument("shareImage needs a picture");
    std::error_code ec;
    // The result is not checked here, because a missing folder makes the copy below fail and ec
    // then holds that error.
    std::filesystem::create_directories(config_.picturesDir, ec);
    const std::filesystem::path target = freePictureName(config_.picturesDir);
    std::filesystem::copy_file(*imagePath, target, ec);
    if (ec) {
        engine::Log::error("Host: cannot save the shared picture to " + target.string() + ": " + ec.message());
        presenter_.toast("Could not save the picture", HostPresenter::kShortToastSeconds);
        return;
    }
    // Set only after the copy worked, so a failed share leaves the previous path in place.
    lastShared_ = target;
    const bool copied = text && SDL_SetClipboardText(text->c_str()) == 0;
    engine::Log::info("Host: shared picture saved to " + target.string());
    presenter_.toast("Picture saved to " + target.string() + (copied ? "\nShare text copied" : ""),
                     HostPresenter::kLongToastSeconds);
}

}  // namespace platform::sdl
