#pragma once

#include <string>

#include "engine/platform/PlatformTimers.h"
#include "engine/ui/Overlays.h"

namespace platform::common {

// What a host activity shows above the game: its start-up cover until the
// game asks to hide it, and toasts that vanish by themselves.
class HostPresenter {
public:
    static constexpr double kShortToastSeconds = 2.0;
    static constexpr double kLongToastSeconds = 3.5;

    HostPresenter(engine::Overlays& overlays, engine::PlatformTimers& timers);

    // Shows the start-up cover (once; again after it was hidden is ignored).
    void showCover();
    // Takes the cover away; later calls do nothing.
    void hideCover();
    bool coverShown() const;
    // A toast at the bottom of the screen for that long.
    void toast(const std::string& text, double seconds);

private:
    engine::Overlays& overlays_;
    engine::PlatformTimers& timers_;
    int cover_ = 0;
    bool coverDone_ = false;
};

}  // namespace platform::common
