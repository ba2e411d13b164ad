// The WebAssembly module is the headless game for now: it has no window, and
// screenshots wait for the renderer of our own.
#include <iostream>

#include "app/FrontEnds.h"

namespace app {

int runWindow(engine::Engine&, const platform::sdl::PlatformConfigs&) {
    std::cerr << "tepora: this build runs only headless (--headless)\n";
    return 2;
}

headless::HeadlessDriver::Renderer screenshotRenderer() { return nullptr; }

}  // namespace app
