/*
 * Starts SDL video, judges from the driver SDL settled on whether a player could see a window, and
 * gives the start back on destruction.
 */
#include "platform/sdl/DisplaySession.h"

#include <SDL.h>

#include <cstdlib>

namespace platform::sdl {

namespace {

// SDL's drivers that draw nowhere a player could see.
bool invisibleDriver(const std::string& name) { return name == "offscreen" || name == "dummy" || name == "evdev"; }

}  // namespace

DisplaySession::DisplaySession() {
    started_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (!started_) {
        reason_ = SDL_GetError();
        return;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string name = driver ? driver : "";
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    // An empty SDL_VIDEODRIVER counts as unset; then "offscreen" gives false, while "x11" or no
    // driver name at all gives true.
    found_ = (asked && *asked) || !invisibleDriver(name);
    if (!found_) reason_ = "only SDL's " + name + " video driver started";
}

DisplaySession::~DisplaySession() {
    // SDL counts subsystem starts, so a failed one must not be paired with a quit; an invisible
    // driver did start and still needs it.
    if (started_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace platform::sdl
