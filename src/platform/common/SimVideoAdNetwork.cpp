/*
 * Plays a video network in which initialize and load settle their outcome at once and report it
 * through the timers config_.loadSeconds later, while show reports a refusal directly and leaves
 * click and completion to the presenter. A successful load puts the placement into loaded_ and
 * show takes it out, so one load pays for one show. Listeners are held weakly: when one has gone,
 * state still changes and just the callback is dropped. The timer callbacks capture this, so the
 * object must outlive pending timers.
 */
#include "platform/common/SimVideoAdNetwork.h"

#include <algorithm>

#include "engine/base/Device.h"

namespace platform::common {

using engine::VideoAdListener;

SimVideoAdNetwork::SimVideoAdNetwork(engine::Device& device, engine::PlatformTimers& timers, AdPresenter& presenter,
                                     SimVideoConfig config)
    : device_(device), timers_(timers), presenter_(presenter), config_(std::move(config)) {}

void SimVideoAdNetwork::initialize(const std::string& gameId, bool, std::weak_ptr<VideoAdListener> listener) {
    // A repeated call gets no callback, even after a failed start, because initStarted_ is not
    // reset.
    if (initStarted_) return;
    initStarted_ = true;
    gameId_ = gameId;
    const bool ok = config_.initSucceeds && config_.supported;
    timers_.after(config_.loadSeconds, [this, ok, listener] {
        initialized_ = ok;
        auto l = listener.lock();
        if (!l) return;
        if (ok)
            l->onInitializationComplete();
        else
            l->onInitializationFailed("INTERNAL_ERROR", "Simulated initialization failure");
    });
}

void SimVideoAdNetwork::load(const std::string& placement, std::weak_ptr<VideoAdListener> listener) {
    // Refused loads advance the counter too. With two configured entries, a load before
    // initialization uses up index 0, the next load reads index 1, and later ones repeat index 1.
    // An empty list means "ok".
    const int n = loads_++;
    std::string result = "ok";
    if (!initialized_)
        result = "not_initialized";
    else if (!device_.networkReachable())
        result = "offline";
    else if (!config_.loads.empty())
        result = config_.loads[std::min<std::size_t>(static_cast<std::size_t>(n), config_.loads.size() - 1)];
    timers_.after(config_.loadSeconds, [this, placement, result, listener] {
        if (result == "ok") loaded_.insert(placement);
        auto l = listener.lock();
        if (!l) return;
        if (result == "ok")
            l->onAdLoaded(placement);
        else if (result == "not_initialized")
            l->onAdFailedToLoad(placement, "INITIALIZE_FAILED", "The network is not initialized");
        else if (result == "offline")
            l->onAdFailedToLoad(placement, "NO_FILL", "No connection");
        else
            l->onAdFailedToLoad(placement, "NO_FILL", "No fill for placement " + placement);
    });
}

void SimVideoAdNetwork::show(const std::string& placement, std::weak_ptr<VideoAdListener> listener) {
    auto l = listener.lock();
    if (!loaded_.count(placement)) {
        if (l) l->onShowFailure(placement, "NOT_READY", "Placement " + placement + " is not ready");
        return;
    }
    // Taken out before the outcome is looked at, so a simulated playback failure also costs the
    // load, though it does not count in shows_.
    loaded_.erase(placement);
    if (config_.showOutcome == "failed") {
        if (l) l->onShowFailure(placement, "VIDEO_PLAYER_ERROR", "Simulated playback failure");
        return;
    }
    ++shows_;
    if (l) l->onShowStart(placement);
    // Outcomes other than "failed" and "skipped" end as completed.
    const auto state = config_.showOutcome == "skipped" ? engine::VideoShowCompletion::Skipped
                                                         : engine::VideoShowCompletion::Completed;
    presenter_.show("Rewarded video", config_.closeAfterSeconds,
                    {[placement, listener] {
                         if (auto ll = listener.lock()) ll->onShowClick(placement);
                     },
                     [placement, listener, state] {
                         if (auto ll = listener.lock()) ll->onShowComplete(placement, state);
                     }});
}

}  // namespace platform::common
