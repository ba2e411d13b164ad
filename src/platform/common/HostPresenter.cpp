/*
 * Puts the start-up cover and toasts on screen as overlay layers. The presenter keeps the cover's
 * id until it is hidden, with 0 meaning no cover, while a toast's id lives only in the timer
 * callback that removes it.
 */
#include "platform/common/HostPresenter.h"

namespace platform::common {

namespace {

// The origin is the middle of the screen: x runs from -400 to 400 and y from -640 to 640.
constexpr engine::Rect kCanvas{-400, -640, 800, 1280};

}  // namespace

HostPresenter::HostPresenter(engine::Overlays& overlays, engine::PlatformTimers& timers)
    : overlays_(overlays), timers_(timers) {}

void HostPresenter::showCover() {
    if (cover_ || coverDone_) return;
    // Drawn over the logo scene, which takes no input, so presses may pass.
    engine::OverlayLayer layer{"HostCover", {}, false};
    layer.items.push_back({"HostCover", kCanvas, engine::Color{0.98f, 0.55f, 0.35f, 1}, "", 36, engine::Color::white(), {}});
    layer.items.push_back({"HostCoverTitle", engine::Rect{-300, -60, 600, 120}, engine::Color::clear(), "Tepora", 96,
                           engine::Color::white(), {}});
    cover_ = overlays_.show(std::move(layer));
}

void HostPresenter::hideCover() {
    // Set before the early return, so a hide that arrives before the first showCover() still keeps
    // the cover from appearing later.
    coverDone_ = true;
    if (!cover_) return;
    overlays_.hide(cover_);
    cover_ = 0;
}

bool HostPresenter::coverShown() const { return cover_ != 0 && overlays_.visible(cover_); }

void HostPresenter::toast(const std::string& text, double seconds) {
    engine::OverlayLayer layer{"Toast", {}, false};
    layer.items.push_back({"Toast", engine::Rect{-360, -560, 720, 110}, engine::Color{0.15f, 0.15f, 0.15f, 0.85f}, text,
                           30, engine::Color::white(), {}});
    const int id = overlays_.show(std::move(layer));
    // The callback holds the overlays and the id instead of this presenter, so each toast removes
    // its own layer even when several overlap.
    engine::Overlays* overlays = &overlays_;
    timers_.after(seconds, [overlays, id] { overlays->hide(id); });
}

}  // namespace platform::common
