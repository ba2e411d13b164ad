// The WebAssembly module is the headless game for now: it has no window, and
// screenshots wait for the renderer of our own.
#include <iostream>

#include "app/FrontEnds.h"

namespace app {

// The browser game reaches its leaderboard at the page's own address.
std::shared_ptr<void> startBuiltInServices(const std::filesystem::path&) { return nullptr; }

int runWindowGame(const CommandLineOptions&, EarlyLog&) {
    std::cerr << "tepora: this build runs only headless (--headless)\n";
    return 1;
}

headless::HeadlessDriver::Renderer screenshotRenderer() { return nullptr; }

}  // namespace app
