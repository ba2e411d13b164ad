// Entry point: parse the command line, then run the game in a window or headless.
#include <iostream>

#include "app/CommandLine.h"
#include "app/GameApp.h"

int main(int argc, char** argv) {
    auto parsed = app::parseCommandLine(argc, argv, std::cout, std::cerr);
    if (!parsed.options) return parsed.exitCode;
    try {
        return app::runGame(*parsed.options);
    } catch (const std::exception& e) {
        std::cerr << "tepora: " << e.what() << '\n';
        return 1;
    }
}
