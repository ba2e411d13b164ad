#include "platform/common/SimPrimaryAdNetwork.h"

#include "engine/base/Device.h"

namespace platform::common {

namespace {

// What a simulated ad needs to show itself.
struct ShowContext {
    AdPresenter* presenter;
    double closeAfter;
    bool fails;
    int* shows;  // the network's counter of this kind; lives as long as the ads
    std::shared_ptr<void> keepCounts;
};

// The events of an ad while it lives; nullptr once it has been released.
using EventsOf = std::function<engine::FullScreenAdEvents*()>;

// Shared show logic of the two ad kinds; onEarned is empty for interstitials.
void showAd(const EventsOf& eventsOf, const std::string& caption, const ShowContext& ctx,
            std::function<void()> onEarned) {
    engine::FullScreenAdEvents* events = eventsOf();
    if (ctx.fails) {
        if (events->onAdFullScreenContentFailed) events->onAdFullScreenContentFailed({1, "Simulated show failure."});
        return;
    }
    ++*ctx.shows;
    if (events->onAdFullScreenContentOpened) events->onAdFullScreenContentOpened();
    if (events->onAdImpressionRecorded) events->onAdImpressionRecorded();
    if (events->onAdPaid) events->onAdPaid({1500, "USD"});
    // The handlers read the events when they fire: the app may have replaced or released the ad.
    ctx.presenter->show(caption, ctx.closeAfter,
                        {[eventsOf] {
                             auto* ev = eventsOf();
                             if (ev && ev->onAdClicked) ev->onAdClicked();
                         },
                         [eventsOf, onEarned] {
                             if (onEarned) onEarned();
                             auto* ev = eventsOf();
                             if (ev && ev->onAdFullScreenContentClosed) ev->onAdFullScreenContentClosed();
                         }});
}

// Events getter of an ad held weakly.
template <class Ad>
EventsOf eventsOf(const std::shared_ptr<Ad>& ad) {
    std::weak_ptr<Ad> weak = ad;
    return [weak]() -> engine::FullScreenAdEvents* {
        auto a = weak.lock();
        return a ? &a->events : nullptr;
    };
}

// State and rules both simulated ad kinds share: one show per ad, none after destroy.
template <class Base>
class SimAd : public Base {
public:
    explicit SimAd(ShowContext ctx) : ctx_(std::move(ctx)) {}
    bool canShowAd() const override { return !shown_ && !destroyed_; }
    void destroy() override { destroyed_ = true; }
    // What the network says about the reply; the ad unit stays out of it, as it ends up in the log.
    std::string responseInfo() const override { return "{ \"adapter\": \"sim\" }"; }

protected:
    // Marks the ad as shown; false (with the failure event) when it cannot show.
    bool beginShow() {
        if (!canShowAd()) {
            if (this->events.onAdFullScreenContentFailed)
                this->events.onAdFullScreenContentFailed({4, "The ad was already used."});
            return false;
        }
        shown_ = true;
        return true;
    }
    const ShowContext& context() const { return ctx_; }

private:
    ShowContext ctx_;
    bool shown_ = false;
    bool destroyed_ = false;
};

class SimInterstitial : public SimAd<engine::InterstitialAd>, public std::enable_shared_from_this<SimInterstitial> {
public:
    using SimAd::SimAd;
    void show() override {
        if (beginShow()) showAd(eventsOf(shared_from_this()), "Interstitial ad", context(), nullptr);
    }
};

class SimRewarded : public SimAd<engine::RewardedAd>, public std::enable_shared_from_this<SimRewarded> {
public:
    using SimAd::SimAd;
    void show(std::function<void(const engine::AdReward&)> onEarned) override {
        if (!beginShow()) return;
        showAd(eventsOf(shared_from_this()), "Rewarded video ad", context(), [onEarned] {
            if (onEarned) onEarned({"coins", 1});
        });
    }
};

}  // namespace

SimPrimaryAdNetwork::SimPrimaryAdNetwork(engine::Device& device, engine::PlatformTimers& timers,
                                         AdPresenter& presenter, SimAdConfig config)
    : device_(device), timers_(timers), presenter_(presenter), config_(std::move(config)) {}

void SimPrimaryAdNetwork::initialize(std::function<void()> done) {
    timers_.after(0, [done = std::move(done)] {
        if (done) done();
    });
}

std::string SimPrimaryAdNetwork::outcome(const std::vector<std::string>& list, int n) const {
    if (!device_.networkReachable()) return "offline";
    if (list.empty()) return "ok";
    return list[std::min<std::size_t>(static_cast<std::size_t>(n), list.size() - 1)];
}

void SimPrimaryAdNetwork::loadInterstitial(const std::string&, const engine::AdRequest&,
                                           InterstitialLoaded done) {
    const std::string result = outcome(config_.interstitialLoads, interstitialLoads_++);
    ShowContext ctx{&presenter_, config_.closeAfterSeconds, config_.showFails, &shows_->interstitials, shows_};
    timers_.after(config_.loadSeconds, [result, ctx, done = std::move(done)] {
        if (result == "ok") return done(std::make_shared<SimInterstitial>(ctx), std::nullopt);
        if (result == "empty") return done(nullptr, std::nullopt);
        done(nullptr, result == "offline" ? engine::AdError{2, "Network error."} : engine::AdError{3, "No fill."});
    });
}

void SimPrimaryAdNetwork::loadRewarded(const std::string&, const engine::AdRequest&, RewardedLoaded done) {
    const std::string result = outcome(config_.rewardedLoads, rewardedLoads_++);
    ShowContext ctx{&presenter_, config_.closeAfterSeconds, config_.showFails, &shows_->rewarded, shows_};
    timers_.after(config_.loadSeconds, [result, ctx, done = std::move(done)] {
        if (result == "ok") return done(std::make_shared<SimRewarded>(ctx), std::nullopt);
        if (result == "empty") return done(nullptr, std::nullopt);
        done(nullptr, result == "offline" ? engine::AdError{2, "Network error."} : engine::AdError{3, "No fill."});
    });
}

}  // namespace platform::common
