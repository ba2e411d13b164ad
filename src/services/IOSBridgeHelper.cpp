/*
 * Gives the iOS calls empty bodies, so shared code such as TavroHelper's screenshot sequence can
 * call them without a platform check.
 */
#include "services/IOSBridgeHelper.h"

#include "engine/base/Log.h"

void IOSBridgeHelper::ShowToast(const std::string&) {}

void IOSBridgeHelper::showRateUsPopUP(const std::string&, const std::string&, const std::string&, const std::string&,
                                      const std::string&) {}

void IOSBridgeHelper::showDialog(const std::string&, const std::string&, const std::string&, const std::string&) {}

void IOSBridgeHelper::showMessage(const std::string&, const std::string&, const std::string&) {}

void IOSBridgeHelper::RedirectToAppStoreRatingPage(const std::string&) {}

void IOSBridgeHelper::RedirectToWebPage(const std::string&) {}

void IOSBridgeHelper::DismissCurrentAlert() {}

// Callers take their not-installed path.
bool IOSBridgeHelper::CheckInstall(const std::string&) { return false; }

// The two parts are set apart by two spaces: "a.png" and "hi" log "share: a.png  hi".
void IOSBridgeHelper::ShareWithImageText(const std::string& imagePath, const std::string& text) {
    engine::Log::info("share: " + imagePath + "  " + text);
}
