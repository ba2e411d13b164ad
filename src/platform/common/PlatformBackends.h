#pragma once

#include <memory>

#include "engine/platform/HostActivity.h"
#include "engine/platform/PlatformTimers.h"
#include "platform/common/AdPresenter.h"
#include "platform/common/HostPresenter.h"
#include "platform/common/LocalGameServices.h"
#include "platform/common/RendererScreenCapture.h"
#include "platform/common/ServiceConfigs.h"
#include "platform/common/SimPrimaryAdNetwork.h"
#include "platform/common/SimVideoAdNetwork.h"

namespace engine {
class Engine;
}

namespace platform::common {

// Everything a front end offers the game besides window and sound: host
// activity, both ad networks (unless configs turn them off), game services and screen capture. Made after
// the engine and destroyed before it; registers itself with the engine's
// backends and takes itself out again.
class PlatformBackends {
public:
    using Configs = PlatformConfigs;
    // Makes the host with the presenter; each front end brings its own.
    using HostFactory = std::function<std::unique_ptr<engine::HostActivity>(HostPresenter&, const HostConfig&)>;

    PlatformBackends(engine::Engine& engine, const Configs& configs, const HostFactory& makeHost);
    ~PlatformBackends();
    PlatformBackends(const PlatformBackends&) = delete;
    PlatformBackends& operator=(const PlatformBackends&) = delete;


    engine::HostActivity& host() { return *host_; }
    HostPresenter& hostPresenter() { return hostPresenter_; }
    SimPrimaryAdNetwork& ads() { return ads_; }
    SimVideoAdNetwork& video() { return video_; }
    LocalGameServices& games() { return games_; }
    AdPresenter& adPresenter() { return adPresenter_; }

private:
    engine::Engine& engine_;
    engine::PlatformTimers timers_;
    HostPresenter hostPresenter_;
    AdPresenter adPresenter_;
    SimPrimaryAdNetwork ads_;
    SimVideoAdNetwork video_;
    LocalGameServices games_;
    RendererScreenCapture capture_;
    std::unique_ptr<engine::HostActivity> host_;
};

}  // namespace platform::common
