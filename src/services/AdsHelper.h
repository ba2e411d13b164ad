#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/platform/AdNetwork.h"
#include "foundation/SingletonOrvex.h"

// Callback of a rewarded video's outcome: status true = counts as watched.
using RewardVideoCallBack = std::function<void(bool status)>;

// The primary network's ad unit ids.
struct AdmobID {
    std::string banner = "YOUR_PLACEMENT_ID";
    std::string instertitial = "YOUR_PLACEMENT_ID";
    std::string video = "YOUR_PLACEMENT_ID";
};

// Network state as the ad service tracks it; only NotReachable versus the rest matters.
enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

// Full-screen ads at the breaks of play: every fourth request made online
// shows the interstitial, else a rewarded video (primary, then second network).
class AdsHelper : public SingletonOrvex<AdsHelper> {
public:
    AdsHelper();
    ~AdsHelper() override;

    // One ad request (at each level end).
    void ShowInterstitial();
    // Shows a rewarded video: primary if ready, else the second network's. Always true.
    bool ShowRewardVideo();
    // Whether a rewarded video (either network) is ready.
    bool IsVideoReady();
    // Replaces the registered reward callback.
    void SetRewardVideoCallBack(RewardVideoCallBack listener);
    // Reports a second-network outcome to the log and the callback.
    void OrvexAdsCallBack(const std::string& state);
    // Second network steps.
    void InitializeOrvexAds();
    void LoadOrvexAds();
    void ShowOrvexAds();
    // Banners are not shown.
    void ShowBanner() {}
    void HideBanner() {}

    // Switches the on-screen status overlay on (set in the scene).
    bool showInfoOnScreen = false;
    std::string msg_video, msg_inter, msg_banner, msg_inter_fb, msg_banner_fb;

    // Ad requests counted in this run.
    static inline int gameTimes = 0;

    std::string typeName() const override { return "AdsHelper"; }

    // Read-only views for tests and tools.
    bool isOrvexAdsLoadedNow() const { return isOrvexAdsLoaded; }
    int orvexAdsType() const { return OrvexAdsType; }
    NetworkReachability networkState() const { return network; }

protected:
    void InitOnAwake() override;
    void fixedUpdate() override;
    void onGui() override;
    void onDestroy() override;

private:
    class OrvexListener;
    friend class OrvexListener;

    void InitAdmob();
    engine::AdRequest CreateAdRequest() const;
    void LoadAdmobInterstitial();
    void RegisterEventHandlers(engine::InterstitialAd& ad);
    void LoadAdmobVideo();
    bool ShowInterstitialAdmob();
    bool ShowRewardBasedVideoAdmob();
    bool reachableNow() const;
    engine::PrimaryAdNetwork* primary() const;
    engine::VideoAdNetwork* second() const;

    NetworkReachability network = NetworkReachability::NotReachable;
    AdmobID admob;
    std::shared_ptr<engine::InterstitialAd> interstitial;
    std::shared_ptr<engine::RewardedAd> rewardBasedVideo;
    std::string idOrvexAds = "rewardedVideo";
    bool isOrvexAdsLoaded = false;
    int OrvexAdsType = 0;
    RewardVideoCallBack rewardVideoCallBack;
    std::shared_ptr<OrvexListener> listener_;  // the second network's listener roles
};
