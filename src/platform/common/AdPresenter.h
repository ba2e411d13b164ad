#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/platform/PlatformTimers.h"
#include "engine/ui/Overlays.h"

namespace platform::common {

// Shows a simulated ad: a full-screen layer marked as an advertisement that
// takes every press, with a close button ("AdClose"); a press elsewhere on it
// ("AdBody") counts as a click on the ad. It may also close by itself.
class AdPresenter {
public:
    struct Handlers {
        std::function<void()> onClicked;
        std::function<void()> onClosed;  // once, however it closes
    };

    AdPresenter(engine::Overlays& overlays, engine::PlatformTimers& timers);

    // Shows one ad; closeAfterSeconds 0 = only the close button closes it.
    void show(const std::string& caption, double closeAfterSeconds, Handlers handlers);
    // Whether an ad is on screen.
    bool showing() const;

private:
    struct Shown;
    engine::Overlays& overlays_;
    engine::PlatformTimers& timers_;
    std::weak_ptr<Shown> current_;
};

}  // namespace platform::common
