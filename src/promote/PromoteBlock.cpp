/*
 * Shows a small promotion icon that opens a larger picture, which leads to the store. awake starts
 * the download of a document listing apps, ShowPromote picks one eligible app at random, and its
 * two pictures are fetched side by side. The icon appears once both have arrived, in whichever
 * order. The last document that parsed is also kept in a cache file, which serves when the network
 * request fails.
 */
#include "promote/PromoteBlock.h"

#include <vector>

#include "engine/Engine.h"
#include "engine/base/Log.h"
#include "engine/net/HttpRequest.h"
#include "engine/ui/Image.h"
#include "promote/PictureCache.h"
#include "promote/PictureFit.h"
#include "promote/PromoteAnimations.h"
#include "promote/PromoteCandidates.h"
#include "promote/PromoteDocuments.h"
#include "promote/PromoteSettings.h"
#include "services/AndroidHelper.h"
#include "services/ServiceSettings.h"

using engine::Log;
using promote::TAG;

// With both cleared, the next DownloadPromoteConfig reads the cache file again and then asks the
// server.
void PromoteBlock::ResetProcessState() {
    promoteConfig.reset();
    isDownloadSuccess = false;
}

std::optional<PromoteIcons> PromoteBlock::TryParseConfig(const std::string& result) {
    return promote::tryParse<PromoteIcons>(result);
}

void PromoteBlock::awake() {
    // Both parts start hidden without animation; the icon comes back only when its pictures are
    // ready.
    ShowPromoteImage(false, false);
    ShowPromoteIcon(false);
    if (!engine().device().networkReachable()) {
        // Offline, the whole object is switched off and no sequence starts, so even a cached
        // document is not shown.
        object().setActive(false);
        Log::info("Promote NetworkError");
        return;
    }
    // Makes ShowPromote filter by andStatus rather than iosStatus.
    isAndroidPlatform = true;
    if (appImage && appIcon) {
        Log::info(TAG + "awake and start download");
        startSequence(DownloadPromoteConfig());
    }
}

// A missing file and one that no longer parses give the same empty result, and the caller goes on
// to the download.
std::optional<PromoteIcons> PromoteBlock::LoadFromLocal() {
    if (auto text = promote::readCachedDocument(fileSeverName)) {
        if (auto doc = TryParseConfig(*text)) {
            Log::info(TAG + "read config from cache");
            return doc;
        }
    }
    return std::nullopt;
}

engine::Sequence PromoteBlock::DownloadPromoteConfig() {
    // Read before the request so that a failed or empty reply still leaves a document to show.
    if (!promoteConfig) promoteConfig = LoadFromLocal();
    // Both are needed: the flag alone says a download worked, but not that its document is still
    // held.
    if (isDownloadSuccess && promoteConfig) {
        Log::info(TAG + " just download success, use local config");
    } else {
        const std::string url = promote::urlPrefix() + fileSeverName;
        Log::info(TAG + "start download from url=" + url);
        auto request = engine().http().get(url);
        co_await engine::WaitRequest{request};
        Log::info(TAG + "download finished error?=[" + request->error + "]");
        const std::string reply = request->text();
        if (request->error.empty() && !reply.empty()) {
            // A rejected reply leaves no document for this time; the cache file stays as it was.
            promoteConfig = TryParseConfig(reply);
            if (promoteConfig) {
                Log::info(TAG + "read config from www");
                // Saved only after parsing, so a rejected reply cannot replace a good cache file.
                promote::saveCachedDocument(reply, fileSeverName);
                isDownloadSuccess = true;
            }
        }
    }
    ShowPromote(false);
}

void PromoteBlock::ShowPromote(bool) {
    if (!promoteConfig || !promoteConfig->app_list) return;
    // These point into promoteConfig's list, so they are used up here, before anything can replace
    // the document.
    std::vector<const PromoteSingleIcon*> candidates;
    for (const auto& entry : *promoteConfig->app_list) {
        if (!entry) continue;
        const int status = isAndroidPlatform ? entry->andStatus : entry->iosStatus;
        if (status == 1 && promote::isPromotable(entry->package)) candidates.push_back(&*entry);
    }
    Log::info(TAG + " after filter promoteCount=" + std::to_string(candidates.size()));
    if (candidates.empty()) return;

    // The chosen entry is copied, so later clicks do not depend on promoteConfig staying the same.
    promoteApp = *candidates[static_cast<std::size_t>(engine().random().range(0, static_cast<int>(candidates.size())))];
    promoteApp->Init(engine().device().screenSize);
    Log::info(TAG + "show promote imageurl=" + promoteApp->icon_url.value_or(""));
    // Cleared before the fetches start, since their callbacks set these flags; a leftover true
    // would show the icon with only one new picture loaded.
    isIconDownloadSuccess = false;
    isImageDownloadSuccess = false;
    // Without http or https addresses for both the icon never shows: the block has no built-in pictures.
    promote::refusedAddress(promoteApp->icon_url);
    promote::refusedAddress(promoteApp->image_url);
    // The check is also false for an absent address, which makes the dereference below valid.
    if (promote::isNetworkAddress(promoteApp->icon_url))
        startSequence(promote::fetchImage(engine(), *promoteApp->icon_url,
                                          [this](engine::PicturePtr p) { SetIconSprite(p); }));
    if (promote::isNetworkAddress(promoteApp->image_url))
        startSequence(promote::fetchImage(engine(), *promoteApp->image_url,
                                          [this](engine::PicturePtr p) { SetImageSprite(p); }));
}

void PromoteBlock::SetIconSprite(engine::PicturePtr sprite) {
    if (!appIcon) return;
    // A null sprite is assigned too: it clears the old icon, and the flag stays false, so the icon
    // is not shown for this entry.
    appIcon->sprite = sprite;
    if (!sprite) return;
    isIconDownloadSuccess = true;
    if (isImageDownloadSuccess) ShowPromoteIcon(true);
}

void PromoteBlock::SetImageSprite(engine::PicturePtr sprite) {
    if (!appImage) return;
    appImage->sprite = sprite;
    if (!sprite) return;
    // Runs after the sprite is set, because the fit reads its pixel size, and before the icon can
    // be shown, so the picture already has its size when a click opens it.
    promote::fitPicture(*appImage, canvasObject, engine().device().screenSize);
    isImageDownloadSuccess = true;
    if (isIconDownloadSuccess) ShowPromoteIcon(true);
}

void PromoteBlock::ShowPromoteIcon(bool visible) {
    Log::info(TAG + " ShowPromoteIcon + visible=" + promote::boolText(visible));
    if (appIconContainer) appIconContainer->setActive(visible);
}

void PromoteBlock::ShowPromoteImage(bool visible, bool animation) {
    Log::info(TAG + " ShowPromoteImage + visible=" + promote::boolText(visible));
    if (!appImageContainer) return;
    // Without an image there is nothing to scale, so the container is switched directly.
    if (!animation || !appImage) {
        appImageContainer->setActive(visible);
    } else if (visible) {
        appImageContainer->setActive(true);
        promote::growIn(engine(), appImage->object());
    } else {
        // The container stays active while the picture shrinks; hiding it here would cut the
        // animation off.
        promote::shrinkAndHide(engine(), appImage->object(), appImageContainer);
    }
}

std::string PromoteBlock::entryText() const {
    if (!promoteApp) return " ";
    return promoteApp->appid.value_or("") + " " + promoteApp->package.value_or("");
}

void PromoteBlock::ClickIcon() {
    Log::info(TAG + " ClickIcon promoteApp.app_url" + entryText());
    // The icon stays visible behind the opened picture; closing or clicking that picture hides
    // both.
    ShowPromoteImage(true, true);
}

void PromoteBlock::ClickImage() {
    Log::info(TAG + " ClickImage promoteApp.app_url" + entryText());
    // promoteApp is empty until ShowPromote has picked an entry; the click then only closes the
    // picture.
    if (promoteApp) GotoMarket(promoteApp->appid, promoteApp->package);
    ShowPromoteIcon(false);
    ShowPromoteImage(false, true);
}

void PromoteBlock::ClickCloseImage() {
    ShowPromoteIcon(false);
    ShowPromoteImage(false, true);
}

void PromoteBlock::GotoMarket(const std::optional<std::string>&, const std::optional<std::string>& package) {
    // An entry without a package has no store page, so this stops before an address with an empty
    // id is built.
    if (!package || package->empty()) {
        Log::warning(TAG + " no package, no store page to open");
        return;
    }
    AndroidHelper* helper = AndroidHelper::Instance();
    if (!helper) return;
    // The id comes from the server: escaped, it cannot add parameters or change the address.
    helper->NativeCall("gotoMarket", "https://" + ServiceSettings::androidStoreWebHost() +
                                         "/store/apps/details?id=" + engine::HttpRequests::escapeUrl(*package));
}
