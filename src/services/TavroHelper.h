#pragma once

#include <functional>
#include <string>

#include "engine/time/Sequence.h"

// Small device services for the screens: share a screenshot with the
// invitation text, store pages, the installed-app check, toasts and bare host
// commands. Everything but the screenshot goes straight to the host activity.
class TavroHelper {
public:
    static inline const std::string TAG = "TavroHelper";
    // Host method that takes the start-up cover away.
    static inline const std::string FuncHideLogoScene = "hideLogoView";
    static inline const std::string ScreenshotName = "screenshot.png";
    static inline const std::string message = "WOW! #Tepora! Play with me it's free: ";

    // message, a line feed, the download text.
    static std::string GetShareDefaultText();
    // "Android: " + web link + line feed + "IOS: " + iOS link.
    static std::string GetShareDownloadLink();
    // "market://details?id=" + the package id.
    static std::string GetMarketUrl();
    // The Android store's web page of the app.
    static std::string GetAppWebLink();
    // The iOS store link of the app.
    static std::string GetIosLink();

    // Host "gotoMarket" with the market link.
    static void Rating();
    // Host "showMoreGames".
    static void ShowMoreGames();
    // Host "gotoMarket" with a market link, store page or promotion address.
    static void GotoMarket(const std::string& packageNameOrUrl);
    // Host "isAppInstalled"; false on any failure. A missing name passes no argument.
    static bool CheckInstall(const std::string& packageName);
    // The same; nullptr is a missing name.
    static bool CheckInstall(const char* packageName);
    static void ShowToastShort(const std::string& str);
    static void ShowToastLong(const std::string& str);
    // Host method funcName with no arguments.
    static void NativeCallFunc(const std::string& funcName);

    // A timed sequence sharing a fresh screenshot with the default text; run it
    // on a scene component (startSequence).
    static engine::Sequence ShareImage();
    // The same with text as the share text.
    static engine::Sequence ShareImage(std::string text);
    // Host "shareImage" with the picture file and the text.
    static void ShareImage(const std::string& imagePath, const std::string& text);

private:
    // End of frame, capture into dataDir/ScreenshotName, one more frame, then onFinish(path).
    static engine::Sequence TakeScreenshot(std::function<void()> onStart,
                                           std::function<void(const std::string&)> onFinish);
};
