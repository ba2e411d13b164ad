#pragma once

#include <set>
#include <string>

#include "engine/platform/AdNetwork.h"
#include "engine/platform/PlatformTimers.h"
#include "platform/common/AdPresenter.h"
#include "platform/common/ServiceConfigs.h"

namespace engine {
class Device;
}

namespace platform::common {

// A stand-in for the second video network: initialisation and loads answer
// after a set time with the configured outcomes; a show plays an overlay and
// ends completed, skipped or failed as configured.
class SimVideoAdNetwork : public engine::VideoAdNetwork {
public:
    SimVideoAdNetwork(engine::Device& device, engine::PlatformTimers& timers, AdPresenter& presenter,
                      SimVideoConfig config);

    bool isInitialized() const override { return initialized_; }
    bool isSupported() const override { return config_.supported; }
    void initialize(const std::string& gameId, bool testMode, std::weak_ptr<engine::VideoAdListener> listener) override;
    void load(const std::string& placement, std::weak_ptr<engine::VideoAdListener> listener) override;
    void show(const std::string& placement, std::weak_ptr<engine::VideoAdListener> listener) override;

    // Counts and the last game id, for tests and tools.
    int loads() const { return loads_; }
    int shows() const { return shows_; }
    const std::string& gameId() const { return gameId_; }

private:
    engine::Device& device_;
    engine::PlatformTimers& timers_;
    AdPresenter& presenter_;
    SimVideoConfig config_;
    bool initialized_ = false;
    bool initStarted_ = false;
    std::string gameId_;
    std::set<std::string> loaded_;
    int loads_ = 0;
    int shows_ = 0;
};

}  // namespace platform::common
