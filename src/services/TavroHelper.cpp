/*
 * Builds the store links and share texts, and turns the store, toast and share actions into named
 * host calls through AndroidHelper. Sharing a new screenshot takes a longer path: ShareImage()
 * adds the default text, ShareImage(text) wraps it in a callback, and TakeScreenshot runs that
 * callback with the picture's path once the capture step is over. The callback then makes the host
 * call "shareImage".
 */
#include "services/TavroHelper.h"

#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/Engine.h"
#include "engine/base/FileOps.h"
#include "engine/base/Log.h"
#include "engine/platform/ScreenCapture.h"
#include "services/AndroidHelper.h"
#include "services/IOSBridgeHelper.h"
#include "services/ServiceSettings.h"

namespace {

// Returns nullptr after logging when there is no bridge, so callers need only test the pointer and
// drop the call.
AndroidHelper* bridge() {
    AndroidHelper* helper = AndroidHelper::Instance();
    if (!helper) engine::Log::error(TavroHelper::TAG + " no engine is running: host call dropped");
    return helper;
}

void call(const std::string& funcName, const engine::HostArg& param0 = std::nullopt,
          const engine::HostArg& param1 = std::nullopt) {
    if (AndroidHelper* helper = bridge()) helper->NativeCall(funcName, param0, param1);
}

}  // namespace

std::string TavroHelper::GetAppWebLink() {
    return "https://" + ServiceSettings::androidStoreWebHost() + "/store/apps/details?id=" +
           ServiceSettings::packageName();
}

// The "id" before the number belongs to the path: an app id of 123 ends the link in "/app/id123".
std::string TavroHelper::GetIosLink() {
    return "itms-apps://" + ServiceSettings::iosStoreHost() + "/app/id" + ServiceSettings::iphoneAppId();
}

std::string TavroHelper::GetMarketUrl() { return "market://details?id=" + ServiceSettings::packageName(); }

std::string TavroHelper::GetShareDownloadLink() { return "Android: " + GetAppWebLink() + "\nIOS: " + GetIosLink(); }

std::string TavroHelper::GetShareDefaultText() { return message + "\n" + GetShareDownloadLink(); }

void TavroHelper::Rating() { call("gotoMarket", GetMarketUrl()); }

void TavroHelper::ShowMoreGames() { call("showMoreGames"); }

void TavroHelper::GotoMarket(const std::string& packageNameOrUrl) { call("gotoMarket", packageNameOrUrl); }

bool TavroHelper::CheckInstall(const std::string& packageName) {
    AndroidHelper* helper = bridge();
    // Without a bridge the && stops before the host call, and the answer is false.
    return helper && helper->NativeReturnCall<bool>("isAppInstalled", packageName);
}

// Constructing a std::string from nullptr is undefined behaviour, so a null name is caught here
// and the host method is called with no argument. String literals also choose this overload, and
// the explicit std::string leads to the other one without calling itself again.
bool TavroHelper::CheckInstall(const char* packageName) {
    if (packageName) return CheckInstall(std::string(packageName));
    AndroidHelper* helper = bridge();
    return helper && helper->NativeReturnCall<bool>("isAppInstalled");
}

void TavroHelper::ShowToastShort(const std::string& str) { call("showToastShort", str); }

void TavroHelper::ShowToastLong(const std::string& str) { call("showToastLong", str); }

void TavroHelper::NativeCallFunc(const std::string& funcName) { call(funcName); }

void TavroHelper::ShareImage(const std::string& imagePath, const std::string& text) {
    call("shareImage", imagePath, text);
}

engine::Sequence TavroHelper::ShareImage() { return ShareImage(GetShareDefaultText()); }

engine::Sequence TavroHelper::ShareImage(std::string text) {
    // The sequence outlives this call, so the lambda owns the text by moving it in; a reference to
    // the parameter would dangle by the time the callback runs. Two arguments select the overload
    // that calls the host, not the one that starts another screenshot.
    return TakeScreenshot(nullptr, [text = std::move(text)](const std::string& path) { ShareImage(path, text); });
}

// The callbacks are taken by value because they must live in the coroutine's own frame across the
// waits.
engine::Sequence TavroHelper::TakeScreenshot(std::function<void()> onStart,
                                             std::function<void(const std::string&)> onFinish) {
    if (onStart) onStart();
    // Waits for the frame to be finished, so that the capture does not see a half-drawn one.
    co_await engine::EndOfFrame{};

    engine::Log::info(TAG + "take a screen shot!");
    engine::Engine* eng = engine::Engine::current();
    if (!eng) co_return;
    const std::filesystem::path folder = eng->device().dataDir;
    // An empty folder would make the path relative to the working directory, so the sequence ends
    // here without calling onFinish.
    if (folder.empty()) {
        engine::Log::error(TAG + " no persistent data folder: screenshot not taken");
        co_return;
    }
    const std::filesystem::path path = folder / ScreenshotName;
    // Throws (and so ends the sequence with an error line) when the folder cannot be made.
    engine::FileOps& files = engine::fileOps();
    // The file name is the same for each screenshot. Removing the old picture first lets the
    // existence check further down tell about this capture and not an earlier one.
    files.remove(path);
    if (std::string error; !files.createDirectories(folder, &error)) throw std::runtime_error(error);
    IOSBridgeHelper::ShowToast("Taking screenshot, wait...");
    if (auto* capture = eng->backends().get<engine::ScreenCapture>())
        capture->captureToFile(path);
    else
        engine::Log::error(TAG + " no screen capture on this platform");
    // The result goes to the log only and does not decide whether onFinish runs.
    engine::Log::info(TAG + "check file exist: " + (files.exists(path) ? "True" : "False"));
    co_await engine::NextFrame{};

    if (onFinish) onFinish(path.string());
}
