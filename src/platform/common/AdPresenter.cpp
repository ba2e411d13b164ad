/*
 * Shows a simulated full-screen advertisement as an overlay layer and reports clicks and closing
 * through the caller's handlers. The state of one ad lives in a shared object held by the layer's
 * actions and the timer, while the presenter only watches it.
 */
#include "platform/common/AdPresenter.h"

namespace platform::common {

struct AdPresenter::Shown {
    int layer = 0;
    bool closed = false;
    Handlers handlers;
};

AdPresenter::AdPresenter(engine::Overlays& overlays, engine::PlatformTimers& timers)
    : overlays_(overlays), timers_(timers) {}

bool AdPresenter::showing() const {
    auto s = current_.lock();
    return s && !s->closed;
}

void AdPresenter::show(const std::string& caption, double closeAfterSeconds, Handlers handlers) {
    auto shown = std::make_shared<Shown>();
    shown->handlers = std::move(handlers);
    // The overlay's actions and the timer keep the shown ad alive until it is gone.
    engine::Overlays* overlays = &overlays_;
    auto close = [shown, overlays] {
        // Both the Close button and the timer end up here; whichever comes second finds the ad
        // closed, so onClosed runs at most once.
        if (shown->closed) return;
        // Set before the handler runs, so showing() is already false if onClosed asks.
        shown->closed = true;
        overlays->hide(shown->layer);
        if (shown->handlers.onClosed) shown->handlers.onClosed();
    };
    auto click = [shown] {
        if (!shown->closed && shown->handlers.onClicked) shown->handlers.onClicked();
    };

    engine::OverlayLayer layer{"Advertisement", {}, true};
    // Covers the whole 800 x 1280 canvas around its centre: x from -400 to 400, y from -640 to
    // 640.
    layer.items.push_back({"AdBody", engine::Rect{-400, -640, 800, 1280}, engine::Color{0.10f, 0.12f, 0.18f, 0.96f},
                           "", 36, engine::Color::white(), click});
    layer.items.push_back({"AdLabel", engine::Rect{-380, 520, 300, 80}, engine::Color{1, 0.85f, 0.2f, 1},
                           "Advertisement", 32, engine::Color::black(), {}});
    layer.items.push_back({"AdCaption", engine::Rect{-360, -80, 720, 160}, engine::Color::clear(), caption, 44,
                           engine::Color::white(), {}});
    layer.items.push_back({"AdClose", engine::Rect{220, 520, 160, 80}, engine::Color{1, 1, 1, 0.9f}, "Close", 32,
                           engine::Color::black(), close});
    // The layer's id is known only now; close reads it through the shared object when it runs, so
    // it could be built earlier.
    shown->layer = overlays_.show(std::move(layer));
    current_ = shown;
    // With zero or a negative time no timer is set, and the ad stays until Close is pressed.
    if (closeAfterSeconds > 0) timers_.after(closeAfterSeconds, close);
}

}  // namespace platform::common
