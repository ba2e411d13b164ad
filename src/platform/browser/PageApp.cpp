/*
 * Joins the engine to the page's picture, sound, input and host services for as long as this
 * object lives. Each frame call runs the engine, whose draw hook renders into frame_ and notes
 * whether the picture changed, and then lets the input release held-back presses. Once the engine
 * asks to quit, the store is saved and further calls return false at once.
 */
#include "platform/browser/PageApp.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/base/Log.h"
#include "engine/ui/InputField.h"
#include "platform/browser/PageHost.h"

namespace platform::browser {

PageApp::PageApp(engine::Engine& engine, const common::PlatformConfigs& configs)
    : engine_(engine), input_(engine.input()), frame_(engine.resources()) {
    engine_.setAudio(&audio_);
    useTabsForAddresses(engine_.device());
    engine::Device& device = engine_.device();
    device.canQuit = false;
    backends_ = std::make_unique<common::PlatformBackends>(
        engine_, configs, [&device](common::HostPresenter& presenter, const common::HostConfig& host) {
            return std::make_unique<PageHost>(device, presenter, host);
        });
    engine_.setDrawHook([this] { redrawn_ = frame_.draw(engine_); });
    engine_.loadScene(0);
}

PageApp::~PageApp() {
    // The hook captures this, so it has to be gone before the members are. The backends go next,
    // while the sound and picture they may reach through the engine still exist.
    engine_.setDrawHook({});
    backends_.reset();
    if (engine_.audio() == &audio_) engine_.setAudio(nullptr);
}

bool PageApp::frame(double dtMs) {
    if (ended_) return false;
    redrawn_ = false;
    // A time that is not finite counts as 0. The inner clamp keeps the number within what llround
    // can return before the frame limit is applied: 16.7 ms becomes 16,700,000 ns, a negative step
    // 0.
    const double ns = std::isfinite(dtMs) ? dtMs * 1e6 : 0.0;
    engine_.runFrame(std::clamp<std::int64_t>(std::llround(std::clamp(ns, 0.0, 1e12)), 0, engine::kMaxFrameNs));
    input_.afterFrame();
    if (++frames_ == 1) engine::Log::info("first frame presented");
    if (!engine_.quitRequested()) return true;
    // The quit steps come before the save so that settings they change are written too.
    engine_.runQuitSteps();
    engine_.store().save();
    ended_ = true;
    return false;
}

void PageApp::resize(int width, int height) {
    frame_.resize(width, height);
    // Passes on the size the frame settled on, at least 1 x 1, so pointer mapping and drawing use
    // the same letterbox.
    input_.setFrameSize(frame_.width(), frame_.height());
}

void PageApp::setOnline(bool online) {
    engine_.device().setNetworkReachable(online);
    engine_.http().setOffline(!online);
}

bool PageApp::fieldAt(float x, float y) {
    const engine::Vec2 p = frameToCanvas(static_cast<float>(frame_.width()), static_cast<float>(frame_.height()), x, y);
    engine::SceneObject* hit = engine_.hitTest(p);
    return hit && hit->getComponent<engine::InputField>() != nullptr;
}

bool PageApp::textWanted() { return engine_.typingInField(); }

}  // namespace platform::browser
