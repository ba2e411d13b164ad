/*
 * Loads and shows ads from two networks, with the second as the fallback for rewarded video.
 * InitOnAwake sets up the first network and starts its loads, then initializes the second, whose
 * load waits for the listener's completion event. Loaded ads arrive through callbacks that fill
 * interstitial and rewardBasedVideo or set isOrvexAdsLoaded, and the show methods consult these
 * fields. Outcomes reach the game through the single rewardVideoCallBack. Callbacks that touch the
 * helper go through a Ref and test it first, because they can arrive after the helper is gone.
 */
#include "services/AdsHelper.h"

#include "engine/Engine.h"
#include "engine/base/Log.h"
#include "services/ServiceSettings.h"

using engine::Log;

// The second network's listener roles, forwarded to the helper while it lives.
class AdsHelper::OrvexListener : public engine::VideoAdListener {
public:
    explicit OrvexListener(AdsHelper* owner) : owner_(owner) {}

    void onInitializationComplete() override {
        if (AdsHelper* a = owner_.get()) {
            Log::info("Orvex Ads initialization complete.");
            // Loading starts here and not right after initialize(), since the network must be
            // ready first.
            a->LoadOrvexAds();
        }
    }
    void onInitializationFailed(const std::string& error, const std::string& message) override {
        if (owner_) Log::info("Orvex Ads Initialization Failed: " + error + " - " + message);
    }
    void onAdLoaded(const std::string& placement) override {
        if (AdsHelper* a = owner_.get()) {
            Log::info("Ad Loaded: " + placement);
            // Events name their placement, and only this helper's own one may mark the video as
            // ready. ShowOrvexAds clears the flag again.
            if (placement == a->idOrvexAds) a->isOrvexAdsLoaded = true;
        }
    }
    void onAdFailedToLoad(const std::string& placement, const std::string& error,
                          const std::string& message) override {
        if (owner_) Log::info("Error loading Ad Unit " + placement + ": " + error + " - " + message);
    }
    void onShowFailure(const std::string& placement, const std::string& error,
                       const std::string& message) override {
        if (AdsHelper* a = owner_.get()) {
            Log::info("Error showing Ad Unit " + placement + ": " + error + " - " + message);
            a->OrvexAdsCallBack("Failed");
        }
    }
    void onShowComplete(const std::string& placement, engine::VideoShowCompletion state) override {
        AdsHelper* a = owner_.get();
        // Only a completed show of this helper's placement earns the reward.
        if (!a || placement != a->idOrvexAds || state != engine::VideoShowCompletion::Completed) return;
        Log::info("Orvex Ads Rewarded Ad Completed");
        a->OrvexAdsCallBack("COMPLETED");
    }

private:
    engine::Ref<AdsHelper> owner_;
};

// One listener serves initialize, load and show, so it is made once and kept for the helper's
// lifetime.
AdsHelper::AdsHelper() : listener_(std::make_shared<OrvexListener>(this)) {}

AdsHelper::~AdsHelper() = default;

// Null in a build without this network, so each caller tests the result; the same holds for
// second().
engine::PrimaryAdNetwork* AdsHelper::primary() const { return engine().backends().get<engine::PrimaryAdNetwork>(); }

engine::VideoAdNetwork* AdsHelper::second() const { return engine().backends().get<engine::VideoAdNetwork>(); }

bool AdsHelper::reachableNow() const { return engine().device().networkReachable(); }

void AdsHelper::InitOnAwake() {
    engine().dontDestroyOnLoad(&object());
    if (engine::PrimaryAdNetwork* sdk = primary()) {
        // The ad callbacks write the helper's fields without a lock, so delivery on the main
        // thread is requested before any ad is loaded.
        sdk->setEventsOnMainThread(true);
        sdk->initialize([] {});
    } else {
        // A build without an ad network (the window and the page by default): no ad ever loads.
        Log::info("AdsHelper no primary ad network: no ads in this run");
    }
    engine().device().targetFrameRate = 60;
    // Only connected or not matters here: the local-area value stands for every kind of
    // connection. A start without one leaves NotReachable, which is what makes fixedUpdate keep
    // polling.
    network = reachableNow() ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
    InitAdmob();
    InitializeOrvexAds();
}

void AdsHelper::InitAdmob() {
    admob = AdmobID{};
    // Both unit ids must be in place before the loads below, which read them from admob.
    admob.instertitial = ServiceSettings::admobAdUnit(1);
    admob.video = ServiceSettings::admobAdUnit(2);
    LoadAdmobInterstitial();
    LoadAdmobVideo();
}

engine::AdRequest AdsHelper::CreateAdRequest() const { return engine::AdRequest{{"orvex-admob-sample"}}; }

void AdsHelper::ShowInterstitial() {
    // An offline call returns before the counter moves, so it does not use up a turn.
    if (!reachableNow()) return;
    Log::info("show interstitial gameTimes= " + std::to_string(gameTimes));
    ++gameTimes;
    // Every fourth counted call tries an ad: from 3 the counter becomes 4 and goes on, from 4 it
    // becomes 5 and returns.
    if (gameTimes % 4 != 0) return;
    if (ShowInterstitialAdmob()) return;
    // Readiness is tested first because ShowRewardVideo would otherwise go on to the second
    // network with nothing loaded.
    if ((rewardBasedVideo && rewardBasedVideo->canShowAd()) || isOrvexAdsLoaded) ShowRewardVideo();
}

bool AdsHelper::ShowInterstitialAdmob() {
    if (!interstitial || !interstitial->canShowAd()) return false;
    interstitial->show();
    return true;
}

void AdsHelper::LoadAdmobInterstitial() {
    engine::PrimaryAdNetwork* sdk = primary();
    if (!sdk) return;
    // The old ad stays in the field until a new one has loaded.
    if (interstitial) interstitial->destroy();
    // The callback holds a Ref instead of the bare pointer, as the load may finish after the
    // helper has been destroyed.
    engine::Ref<AdsHelper> self(this);
    sdk->loadInterstitial(admob.instertitial, CreateAdRequest(),
                          [self](std::shared_ptr<engine::InterstitialAd> ad, std::optional<engine::AdError> error) {
                              AdsHelper* a = self.get();
                              if (!a) return;
                              // Either sign of failure ends here, and the field keeps its former
                              // value. The error can be absent when only the ad is missing, hence
                              // the empty text.
                              if (error || !ad) {
                                  Log::error("admob  interstitial ad failed to load an ad with error : " +
                                             (error ? error->toString() : std::string()));
                                  return;
                              }
                              Log::info("admob  Interstitial ad loaded with response : " + ad->responseInfo());
                              a->interstitial = ad;
                              a->RegisterEventHandlers(*ad);
                          });
}

// These handlers only log and capture nothing, so they stay valid whatever becomes of the helper.
void AdsHelper::RegisterEventHandlers(engine::InterstitialAd& ad) {
    ad.events.onAdPaid = [](const engine::AdValue& v) {
        Log::info("Interstitial ad paid " + std::to_string(v.valueMicros) + " " + v.currencyCode + ".");
    };
    ad.events.onAdImpressionRecorded = [] { Log::info("Interstitial ad recorded an impression."); };
    ad.events.onAdClicked = [] { Log::info("Interstitial ad was clicked."); };
    ad.events.onAdFullScreenContentOpened = [] { Log::info("Interstitial ad full screen content opened."); };
    ad.events.onAdFullScreenContentClosed = [] { Log::info("Interstitial ad full screen content closed."); };
    ad.events.onAdFullScreenContentFailed = [](const engine::AdError& e) {
        Log::error("Interstitial ad failed to open full screen content with error : " + e.toString());
    };
}

void AdsHelper::LoadAdmobVideo() {
    engine::PrimaryAdNetwork* sdk = primary();
    if (!sdk) return;
    engine::Ref<AdsHelper> self(this);
    sdk->loadRewarded(admob.video, CreateAdRequest(),
                      [self](std::shared_ptr<engine::RewardedAd> ad, std::optional<engine::AdError> error) {
                          AdsHelper* a = self.get();
                          if (!a) return;
                          // After a failed load rewardBasedVideo is left as it was; canShowAd()
                          // decides whether that ad is still usable.
                          if (error) {
                              Log::error("admob video ad failed to load an ad with error : " + error->toString());
                              return;
                          }
                          if (!ad) return;
                          Log::info("admob video ad loaded with response : " + ad->responseInfo());
                          a->rewardBasedVideo = ad;
                          // Closing one video starts loading the next, whose callback installs
                          // this handler again, so the chain goes on as long as loads succeed. The
                          // handler captures the helper and not the ad: an ad holding a shared
                          // pointer to itself in its own events would never be freed.
                          ad->events.onAdFullScreenContentClosed = [self] {
                              if (AdsHelper* h = self.get()) h->LoadAdmobVideo();
                          };
                          ad->events.onAdFullScreenContentFailed = [](const engine::AdError&) {};
                          ad->events.onAdPaid = [self](const engine::AdValue&) {
                              AdsHelper* h = self.get();
                              if (h && h->rewardVideoCallBack) h->rewardVideoCallBack(true);
                          };
                      });
}

bool AdsHelper::ShowRewardVideo() {
    Log::info("ShowRewardVideo");
    // The second network is asked only when the first has no video or its video cannot be shown.
    if (!ShowRewardBasedVideoAdmob()) ShowOrvexAds();
    return true;
}

bool AdsHelper::ShowRewardBasedVideoAdmob() {
    if (!rewardBasedVideo) return false;
    if (!rewardBasedVideo->canShowAd()) {
        Log::info("Reward based video ad is not ready yet");
        return false;
    }
    rewardBasedVideo->show([](const engine::AdReward&) {});
    return true;
}

// True when either source that ShowRewardVideo can draw on has a video.
bool AdsHelper::IsVideoReady() { return (rewardBasedVideo && rewardBasedVideo->canShowAd()) || isOrvexAdsLoaded; }

// Holds one listener at a time: a new one replaces the last, and an empty function turns reports
// off, as the callers test it before calling.
void AdsHelper::SetRewardVideoCallBack(RewardVideoCallBack listener) { rewardVideoCallBack = std::move(listener); }

void AdsHelper::InitializeOrvexAds() {
    engine::VideoAdNetwork* sdk = second();
    // Passing over an initialized network keeps a repeated call from initializing it twice.
    if (!sdk || sdk->isInitialized() || !sdk->isSupported()) {
        Log::info("iabhelper init Orvex Ads : failed");
        return;
    }
    Log::info("iabhelper init Orvex Ads : success");
    sdk->initialize(ServiceSettings::orvexAdsId(), false, listener_);
}

void AdsHelper::LoadOrvexAds() {
    Log::info("Loading Ad: " + idOrvexAds);
    // The listener compares incoming placements with idOrvexAds, so load, show and that comparison
    // have to use the same id.
    if (engine::VideoAdNetwork* sdk = second()) sdk->load(idOrvexAds, listener_);
}

void AdsHelper::ShowOrvexAds() {
    if (engine::VideoAdNetwork* sdk = second()) sdk->show(idOrvexAds, listener_);
    // A shown video is used up, so the flag drops at once and IsVideoReady stops counting it until
    // onAdLoaded sets it again.
    isOrvexAdsLoaded = false;
}

void AdsHelper::OrvexAdsCallBack(const std::string& state) {
    Log::info("AdsHelper orvex ads callback : " + state + "  " + std::to_string(OrvexAdsType));
    // The comparison is exact: "COMPLETED" reports true, while the "Failed" sent by onShowFailure
    // reports false.
    if (rewardVideoCallBack) rewardVideoCallBack(state == "COMPLETED");
    OrvexAdsType = -1;
}

void AdsHelper::fixedUpdate() {
    // Polls only while the last known state is offline. The step that first finds a connection
    // requests an interstitial once; after that this line returns at once, so a later loss of the
    // network is not noticed here.
    if (network != NetworkReachability::NotReachable) return;
    network = reachableNow() ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
    if (network != NetworkReachability::NotReachable) LoadAdmobInterstitial();
}

void AdsHelper::onGui() {
    if (!showInfoOnScreen) return;
    const int w = static_cast<int>(engine().device().screenSize.x);
    const int h = static_cast<int>(engine().device().screenSize.y);
    const int fontSize = 2 * h / 100;
    const std::string* lines[] = {&msg_video, &msg_inter, &msg_banner, &msg_inter_fb, &msg_banner_fb};
    float k = 1.5f;
    for (const std::string* text : lines) {
        // Stacks the lines upwards from the bottom edge. At a height of 1000 the font size is 20
        // and the first top is 1000 - 2 * 1500 / 100 = 970; each further line sits 20 higher, up
        // to 890 for the fifth.
        const float top = static_cast<float>(h) + 2.0f * (-k * static_cast<float>(h)) / 100.0f;
        engine().gui().label(engine::Rect{0, top, static_cast<float>(w), static_cast<float>(fontSize)}, *text);
        k += 1.0f;
    }
}

void AdsHelper::onDestroy() {
    // The ads are shared objects that may outlive the helper, so their handlers are removed and a
    // late event finds nothing to call.
    if (interstitial) interstitial->events = {};
    if (rewardBasedVideo) rewardBasedVideo->events = {};
}
