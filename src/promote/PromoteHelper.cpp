/*
 * Runs the pop-up from the checks at creation to the tap that closes it. awake starts the download
 * sequence, and update watches its time; whichever finishes first fills promoteConfig and calls
 * ShowPromote, which picks an entry and gets its picture for SetImageSprite. isLoad ends the time
 * watch, and isImageShowed keeps the later of the two calls from choosing again. The static
 * counters span all pop-up objects of the process, while the document and the chosen entry belong
 * to one object.
 */
#include "promote/PromoteHelper.h"

#include <ctime>
#include <vector>

#include "engine/Engine.h"
#include "engine/base/Log.h"
#include "engine/ui/Image.h"
#include "foundation/StoreKeys.h"
#include "foundation/Var.h"
#include "promote/PictureCache.h"
#include "promote/PictureFit.h"
#include "promote/PromoteAnimations.h"
#include "promote/PromoteCandidates.h"
#include "promote/PromoteDocuments.h"
#include "services/TavroHelper.h"

using engine::Log;

namespace {

// Local time of day in whole minutes since midnight.
int minuteOfDay() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // Ranges from 0 to 1439; 13:05 gives 13 * 60 + 5 = 785.
    return local.tm_hour * 60 + local.tm_min;
}

// The comparison is exact, so "Android" does not match "android".
bool fitsPlatform(const PromoteSingleConfig& entry, const std::string& platform) {
    return !entry.platform || entry.platform->empty() || *entry.platform == platform;
}

}  // namespace

// Resets only the static state; pop-up objects that already exist keep their own flags.
void PromoteHelper::ResetProcessState() {
    showedTimes = 1;
    isShow = false;
}

std::optional<PromoteConfigs> PromoteHelper::TryParseConfig(const std::string& result) {
    return promote::tryParse<PromoteConfigs>(result);
}

// Setting isShow also bars later pop-up objects of this process: they may pass the network and
// first-run checks, but then fail the isShow test in awake. Setting isLoad keeps update from
// starting the time-out.
void PromoteHelper::skipThisRun() {
    isShow = true;
    isLoad = true;
    object().setActive(false);
}

void PromoteHelper::awake() {
    ShowPromoteImage(false);
    engine::Engine& eng = engine();
    // Tested before the first-run flag, so an offline start does not use up the first run; the
    // next online start still counts as it.
    if (!eng.device().networkReachable()) {
        skipThisRun();
        Log::info("Promote NetworkError");
        return;
    }
    if (eng.store().getInt(StoreKeys::FirstTime, 0) == 0) {
        skipThisRun();
        eng.store().setInt(StoreKeys::FirstTime, 1);
        Log::info("Promote FirstTime  show");
        return;
    }
    if (showedTimes > 1) {
        isShow = true;
    } else {
        ++showedTimes;
        Log::info("promote id showed times: " + std::to_string(showedTimes));
        platform = "android";
        promoteConfig.reset();
        if (!appImage) appImage = object().getComponent<engine::Image>();
        if (!isShow && appImage && eng.device().networkReachable()) {
            Log::info(TAG + "awake and start download");
            // These two are set before the sequence starts, because the sequence itself sets
            // isLoad back to true when it ends.
            isLoad = false;
            startLoad = eng.clock().time();
            startSequence(DownloadPromoteConfig());
            isShow = true;
            // Leaves before isLoad is set below, which would switch off the time-out for the
            // running download.
            return;
        }
        Log::info(TAG + "awake error isShow=" + promote::boolText(isShow) +
                  "appImage=" + (appImage ? appImage->object().name() : std::string()));
    }
    isLoad = true;
}

void PromoteHelper::update() {
    // Strictly more than the limit: with a start at 10.0, an update at 13.0 still waits and one at
    // 13.1 goes on.
    if (isLoad || engine().clock().time() - startLoad <= kLoadTimeout) return;
    // The download goes on; when it ends it may still replace the document and the cache.
    promoteConfig = LoadFromLocal();
    ShowPromote(false);
}

std::optional<PromoteConfigs> PromoteHelper::LoadFromLocal() {
    // Set before anything is read, so update does not repeat the time-out every frame even when no
    // document is found.
    isLoad = true;
    if (auto text = promote::readCachedDocument(fileSeverName)) {
        // A cached text that cannot be mapped falls through to the built-in copy.
        if (auto doc = TryParseConfig(*text)) {
            Log::info(TAG + "read config from cache");
            return doc;
        }
    }
    Log::info(TAG + "read config from local resources");
    const engine::Resources& resources = engine().resources();
    if (!resources.hasText(fileLocalName)) return std::nullopt;
    return TryParseConfig(resources.text(fileLocalName));
}

// A request error, an empty reply and a reply that cannot be mapped all lead to LoadFromLocal.
// When the time-out came first and an entry was chosen, the closing ShowPromote returns at once;
// if the cache offered no candidate, the late document still gets its chance.
engine::Sequence PromoteHelper::DownloadPromoteConfig() {
    const std::string url = promote::urlPrefix() + fileSeverName;
    Log::info(TAG + "start download from url=" + url);
    auto request = engine().http().get(url);
    co_await engine::WaitRequest{request};
    Log::info(TAG + "download finished error?=[" + request->error + "]");
    std::optional<PromoteConfigs> downloaded;
    const std::string reply = request->text();
    if (request->error.empty() && !reply.empty()) downloaded = TryParseConfig(reply);
    if (downloaded) {
        promoteConfig = std::move(downloaded);
        Log::info(TAG + "read config from www");
        // Saved only after it has been mapped, so an unusable reply never replaces the cached
        // document.
        promote::saveCachedDocument(reply, fileSeverName);
    } else {
        promoteConfig = LoadFromLocal();
    }
    isLoad = true;
    ShowPromote(false);
}

void PromoteHelper::ShowPromote(bool forceShow) {
    if (!forceShow && isImageShowed) return;
    if (!promoteConfig || !promoteConfig->app_list) return;
    const PromoteConfigs& config = *promoteConfig;
    Log::info(TAG + "show promtoe: disable=" + config.package_disable.value_or(""));
    if (config.package_disable == Var::PACKAGE_NAME) {
        Log::info(TAG + " package disabled! not show self-promote");
        return;
    }
    Log::info(TAG + "show promote configs.server_url=" + config.server_url.value_or(""));
    std::vector<const PromoteSingleConfig*> candidates;
    for (const auto& entry : *config.app_list)
        if (entry && fitsPlatform(*entry, platform) && promote::isPromotable(entry->package))
            candidates.push_back(&*entry);
    Log::info(TAG + " after filter promoteCount=" + std::to_string(candidates.size()));
    // Leaves isImageShowed false, so a later document may still supply an entry.
    if (candidates.empty()) return;

    // The entry is copied because the candidates point into promoteConfig, which a late download
    // may replace.
    promoteApp = *candidates[static_cast<std::size_t>(engine().random().range(0, static_cast<int>(candidates.size())))];
    promoteApp->Init(engine().device().screenSize);
    const std::string imageUrl = promoteApp->image_url.value_or("");
    Log::info(TAG + "show promote imageurl=" + imageUrl);
    // Set on the choice, not on the picture's arrival: if the picture fails, ShowPromote(false)
    // does not try another entry.
    isImageShowed = true;
    if (promote::refusedAddress(promoteApp->image_url)) return;
    // Any other address names a built-in picture: "a.png" is looked up as "pad/a.png".
    if (!promote::isNetworkAddress(promoteApp->image_url)) {
        engine::PicturePtr builtIn = engine().resources().picture("pad/" + imageUrl);
        if (!builtIn) Log::warning(TAG + "no built-in picture pad/" + imageUrl);
        SetImageSprite(builtIn);
        return;
    }
    startSequence(promote::fetchImage(engine(), imageUrl, [this](engine::PicturePtr p) { SetImageSprite(p); }));
}

// A null sprite clears the image but leaves the container as it was, hidden since awake, and does
// not touch LastShow.
void PromoteHelper::SetImageSprite(engine::PicturePtr sprite) {
    if (!appImage) return;
    appImage->sprite = sprite;
    if (!sprite) return;
    ShowPromoteImage(true);
    promote::fitPicture(*appImage, canvasObject, engine().device().screenSize);
    promote::growIn(engine(), appImage->object());
    engine().store().setInt(StoreKeys::LastShow, minuteOfDay());
}

void PromoteHelper::ShowPromoteImage(bool visible) {
    Log::info(TAG + " ShowPromoteImage + visible=" + promote::boolText(visible));
    if (appImageContainer) appImageContainer->setActive(visible);
}

void PromoteHelper::HidePromoteImage() {
    if (!appImage) return;
    promote::shrinkAndHide(engine(), appImage->object(), appImageContainer);
}

// Without a chosen entry or store address the tap only hides the pop-up.
void PromoteHelper::ClickImage() {
    const std::string appUrl = promoteApp ? promoteApp->app_url.value_or("") : "";
    Log::info(TAG + " ClickImage promoteApp.app_url" + appUrl);
    if (promoteApp && promoteApp->app_url) TavroHelper::GotoMarket(*promoteApp->app_url);
    ShowPromoteImage(false);
}
