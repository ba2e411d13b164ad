#pragma once

#include <string>

// The iOS counterpart of the host bridge. On this platform the pop-ups and
// store redirects do nothing and the share only logs.
class IOSBridgeHelper {
public:
    static void ShowToast(const std::string& msg);
    static void showRateUsPopUP(const std::string& title, const std::string& message, const std::string& rate,
                                const std::string& remind, const std::string& declined);
    static void showDialog(const std::string& title, const std::string& message, const std::string& yes,
                           const std::string& no);
    static void showMessage(const std::string& title, const std::string& message, const std::string& ok);
    static void RedirectToAppStoreRatingPage(const std::string& appid);
    static void RedirectToWebPage(const std::string& urlString);
    static void DismissCurrentAlert();
    // Always false here.
    static bool CheckInstall(const std::string& packageName);
    // Logs "share: " + imagePath + "  " + text.
    static void ShareWithImageText(const std::string& imagePath, const std::string& text);
};
