#pragma once

#include <string>

namespace platform::sdl {

// Starts SDL's video for the desktop game's run and tells whether it reached a
// screen. Without one SDL would quietly open an invisible window (its offscreen
// or dummy driver), so those count as no display unless SDL_VIDEODRIVER asked
// for them. Video stays started while the session lives.
class DisplaySession {
public:
    DisplaySession();
    ~DisplaySession();
    DisplaySession(const DisplaySession&) = delete;
    DisplaySession& operator=(const DisplaySession&) = delete;

    // True when a window opened now would be on a screen.
    bool found() const { return found_; }
    // Why no display was found (empty when one was).
    const std::string& reason() const { return reason_; }

private:
    bool started_ = false;
    bool found_ = false;
    std::string reason_;
};

}  // namespace platform::sdl
