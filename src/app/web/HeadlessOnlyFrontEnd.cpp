// The WebAssembly command module is the headless game: it has no window.
#include <iostream>

#include "app/FrontEnds.h"

namespace app {

std::shared_ptr<void> openDisplay() {
    std::cerr << "tepora: this build runs only headless (--headless)\n";
    return nullptr;
}

// The browser game reaches its leaderboard at the page's own address.
std::shared_ptr<void> startBuiltInServices(const std::filesystem::path&) { return nullptr; }

int runWindow(engine::Engine&, const platform::sdl::PlatformConfigs&, EarlyLog&) { return 2; }

}  // namespace app
