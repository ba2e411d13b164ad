/*
 * Carries out the host's requests with desktop means. Sharing copies the picture under a fresh
 * time-stamped name, tries to put the text on the clipboard, and tells the player the outcome in a
 * toast.
 */
#include "platform/sdl/backends/DesktopHost.h"

#include <SDL.h>

#include <chrono>
#include <ctime>
#include <filesystem>

#include "engine/base/Device.h"
#include "engine/base/Log.h"
#include "platform/sdl/backends/BrowserOpener.h"

namespace platform::sdl {

using common::HostConfig;
using common::HostPresenter;

namespace {

// "tepora-YYYYMMDD-HHMMSS.png", with "-N" added until the name is free.
std::filesystem::path freePictureName(const std::filesystem::path& folder) {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::filesystem::path file = folder / ("tepora-" + std::string(stamp) + ".png");
    // Counting starts at 2, so shares within one second end in "", "-2", "-3".
    for (int n = 2; std::filesystem::exists(file); ++n)
        file = folder / ("tepora-" + std::string(stamp) + "-" + std::to_string(n) + ".png");
    return file;
}

}  // namespace

DesktopHost::DesktopHost(engine::Device& device, HostPresenter& presenter, HostConfig config)
    : PresentingHost(presenter, std::move(config)), device_(device) {
    // The parameter config hides the method of that name and has been moved from, so this-> is
    // needed to reach the stored settings.
    if (this->config().picturesDir.empty()) this->config().picturesDir = userPicturesDir();
}

void DesktopHost::open(const engine::HostArg& address) { openInBrowser(device_, address); }

void DesktopHost::backKeyPressed() { engine::Log::info("Host: back key pressed"); }

void DesktopHost::shareImage(const engine::HostArg& imagePath, const engine::HostArg& text) {
    if (!imagePath) throw std::invalid_argument("shareImage needs a picture");
    std::error_code ec;
    // An error here is not checked by itself: without the folder the copy below fails and sets ec
    // again.
    std::filesystem::create_directories(config().picturesDir, ec);
    const std::filesystem::path target = freePictureName(config().picturesDir);
    // Without an overwrite option, copy_file reports an error if the target exists, so an older
    // picture is not replaced.
    std::filesystem::copy_file(*imagePath, target, ec);
    if (ec) {
        engine::Log::error("Host: cannot save the shared picture to " + target.string() + ": " + ec.message());
        presenter().toast("Could not save the picture", HostPresenter::kShortToastSeconds);
        return;
    }
    // SDL returns 0 on success. A failed clipboard copy only leaves out the toast's second line;
    // the picture stays saved.
    const bool copied = text && SDL_SetClipboardText(text->c_str()) == 0;
    engine::Log::info("Host: shared picture saved to " + target.string());
    presenter().toast("Picture saved to " + target.string() + (copied ? "\nShare text copied" : ""),
                     HostPresenter::kLongToastSeconds);
}

}  // namespace platform::sdl
