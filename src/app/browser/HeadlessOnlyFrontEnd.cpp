// The WebAssembly command module is the headless game: it has no window.
#include <iostream>

#include "app/FrontEnds.h"

namespace app {

// The browser game reaches its leaderboard at the page's own address.
std::shared_ptr<void> startBuiltInServices(const std::filesystem::path&) { return nullptr; }

int runWindowGame(const CommandLineOptions&, EarlyLog&) {
    std::cerr << "tepora: this build runs only headless (--headless)\n";
    return 1;
}

}  // namespace app
