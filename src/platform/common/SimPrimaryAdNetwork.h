#pragma once

#include <memory>
#include <string>

#include "engine/platform/AdNetwork.h"
#include "engine/platform/PlatformTimers.h"
#include "platform/common/AdPresenter.h"
#include "platform/common/ServiceConfigs.h"

namespace engine {
class Device;
}

namespace platform::common {

// A stand-in for the primary ad network: loads answer after a set time with
// the configured outcomes (failing while offline), and a shown ad is a
// full-screen overlay raising the ad events.
class SimPrimaryAdNetwork : public engine::PrimaryAdNetwork {
public:
    SimPrimaryAdNetwork(engine::Device& device, engine::PlatformTimers& timers, AdPresenter& presenter,
                        SimAdConfig config);

    void setEventsOnMainThread(bool on) override { eventsOnMainThread_ = on; }
    void initialize(std::function<void()> done) override;
    void loadInterstitial(const std::string& adUnitId, const engine::AdRequest& request,
                          InterstitialLoaded done) override;
    void loadRewarded(const std::string& adUnitId, const engine::AdRequest& request, RewardedLoaded done) override;

    // Counts for tests and tools.
    int interstitialLoads() const { return interstitialLoads_; }
    int rewardedLoads() const { return rewardedLoads_; }
    int interstitialShows() const { return shows_->interstitials; }
    int rewardedShows() const { return shows_->rewarded; }
    bool eventsOnMainThread() const { return eventsOnMainThread_; }

private:
    // The outcome of load number n (0-based) of a list; the last entry repeats.
    std::string outcome(const std::vector<std::string>& list, int n) const;

    engine::Device& device_;
    engine::PlatformTimers& timers_;
    AdPresenter& presenter_;
    SimAdConfig config_;
    bool eventsOnMainThread_ = false;
    int interstitialLoads_ = 0;
    int rewardedLoads_ = 0;
    struct ShowCounts {
        int interstitials = 0;
        int rewarded = 0;
    };
    std::shared_ptr<ShowCounts> shows_ = std::make_shared<ShowCounts>();
};

}  // namespace platform::common
