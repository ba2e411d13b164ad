/*
 * Builds the platform services and lends them to the engine as raw pointers, keeping ownership
 * here. The services share one set of timers, and both ad networks show their ads through the same
 * presenter.
 */
#include "platform/common/PlatformBackends.h"

#include "engine/Engine.h"

namespace platform::common {

PlatformBackends::PlatformBackends(engine::Engine& engine, const Configs& configs, const HostFactory& makeHost)
    : engine_(engine),
      timers_(engine),
      hostPresenter_(engine.overlays(), timers_),
      adPresenter_(engine.overlays(), timers_),
      ads_(engine.device(), timers_, adPresenter_, configs.ads),
      video_(engine.device(), timers_, adPresenter_, configs.video),
      games_(engine.overlays(), timers_, configs.games),
      capture_(engine),
      host_(makeHost(hostPresenter_, configs.host)) {
    engine::Backends& s = engine.backends();
    s.set<engine::HostActivity>(host_.get());
    // Without the simulated networks no ad ever loads, and the game's rules for missing ads apply.
    s.set<engine::PrimaryAdNetwork>(configs.simulatedAds ? &ads_ : nullptr);
    s.set<engine::VideoAdNetwork>(configs.simulatedAds ? &video_ : nullptr);
    s.set<engine::GameServices>(&games_);
    s.set<engine::ScreenCapture>(&capture_);
}

PlatformBackends::~PlatformBackends() {
    // The destructor body runs before the members are destroyed, so the engine's pointers are
    // cleared while the services they name still exist.
    engine::Backends& s = engine_.backends();
    s.set<engine::HostActivity>(nullptr);
    s.set<engine::PrimaryAdNetwork>(nullptr);
    s.set<engine::VideoAdNetwork>(nullptr);
    s.set<engine::GameServices>(nullptr);
    s.set<engine::ScreenCapture>(nullptr);
}

}  // namespace platform::common
