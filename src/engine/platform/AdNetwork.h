#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// ---- Primary ad network: one interstitial and one rewarded video at a time ----

// An error of the primary network.
struct AdError {
    int code = 0;
    std::string message;
    // "Code: C, Message: M", the form the network prints errors in.
    std::string toString() const { return "Code: " + std::to_string(code) + ", Message: " + message; }
};

// Targeting of one load.
struct AdRequest {
    std::vector<std::string> keywords;
};

// Money an ad earned, in millionths of the currency unit.
struct AdValue {
    std::int64_t valueMicros = 0;
    std::string currencyCode;
};

// The reward of a watched rewarded video.
struct AdReward {
    std::string type;
    double amount = 0;
};

// Events of a loaded full-screen ad; raised on the main thread, each optional.
struct FullScreenAdEvents {
    std::function<void(const AdValue&)> onAdPaid;
    std::function<void()> onAdImpressionRecorded;
    std::function<void()> onAdClicked;
    std::function<void()> onAdFullScreenContentOpened;
    std::function<void()> onAdFullScreenContentClosed;
    std::function<void(const AdError&)> onAdFullScreenContentFailed;
};

// One loaded interstitial.
class InterstitialAd {
public:
    virtual ~InterstitialAd() = default;
    // Whether it can be shown now (loaded, not shown yet, not destroyed).
    virtual bool canShowAd() const = 0;
    // Shows it full screen; the events report what happens.
    virtual void show() = 0;
    // Releases it; it cannot be shown afterwards.
    virtual void destroy() = 0;
    // The network's description of the response that filled it.
    virtual std::string responseInfo() const = 0;
    FullScreenAdEvents events;
};

// One loaded rewarded video.
class RewardedAd {
public:
    virtual ~RewardedAd() = default;
    virtual bool canShowAd() const = 0;
    // Shows it; onEarned runs when the viewer has earned the reward.
    virtual void show(std::function<void(const AdReward&)> onEarned) = 0;
    virtual void destroy() = 0;
    virtual std::string responseInfo() const = 0;
    FullScreenAdEvents events;
};

// The primary ad network's SDK. Completions run later, on the main thread.
class PrimaryAdNetwork {
public:
    using InterstitialLoaded = std::function<void(std::shared_ptr<InterstitialAd>, std::optional<AdError>)>;
    using RewardedLoaded = std::function<void(std::shared_ptr<RewardedAd>, std::optional<AdError>)>;

    virtual ~PrimaryAdNetwork() = default;
    // Asks for events on the main thread (our platforms always deliver them there).
    virtual void setEventsOnMainThread(bool on) = 0;
    // Starts the SDK; done runs when it is ready.
    virtual void initialize(std::function<void()> done) = 0;
    // Loads an interstitial; done gets the ad, or no ad and maybe an error.
    virtual void loadInterstitial(const std::string& adUnitId, const AdRequest& request,
                                  InterstitialLoaded done) = 0;
    // Loads a rewarded video, as loadInterstitial.
    virtual void loadRewarded(const std::string& adUnitId, const AdRequest& request, RewardedLoaded done) = 0;
};

// ---- Second video network: rewarded videos by placement id ----

// How a shown video ended.
enum class VideoShowCompletion { Unknown, Skipped, Completed };

// Listener roles of the second network; every call arrives on the main thread.
class VideoAdListener {
public:
    virtual ~VideoAdListener() = default;
    virtual void onInitializationComplete() {}
    virtual void onInitializationFailed(const std::string& /*error*/, const std::string& /*message*/) {}
    virtual void onAdLoaded(const std::string& /*placement*/) {}
    virtual void onAdFailedToLoad(const std::string& /*placement*/, const std::string& /*error*/,
                                  const std::string& /*message*/) {}
    virtual void onShowFailure(const std::string& /*placement*/, const std::string& /*error*/,
                               const std::string& /*message*/) {}
    virtual void onShowStart(const std::string& /*placement*/) {}
    virtual void onShowClick(const std::string& /*placement*/) {}
    virtual void onShowComplete(const std::string& /*placement*/, VideoShowCompletion /*state*/) {}
};

// The second video network's SDK. Listeners are held weakly: a listener that
// has gone away gets nothing.
class VideoAdNetwork {
public:
    virtual ~VideoAdNetwork() = default;
    virtual bool isInitialized() const = 0;
    // Whether the network works on this device.
    virtual bool isSupported() const = 0;
    virtual void initialize(const std::string& gameId, bool testMode, std::weak_ptr<VideoAdListener> listener) = 0;
    virtual void load(const std::string& placement, std::weak_ptr<VideoAdListener> listener) = 0;
    virtual void show(const std::string& placement, std::weak_ptr<VideoAdListener> listener) = 0;
};

}  // namespace engine
