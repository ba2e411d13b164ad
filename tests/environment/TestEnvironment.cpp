// Linked straight into every test binary: the environment the tests expect,
// set before any test runs, and the game's settings table (ctest cannot pass several variables through
// discovered tests reliably). Values already in the environment win.
#include <cstdlib>

#include "foundation/SettingsTable.h"

namespace {

struct TestEnvironment {
    TestEnvironment() {
        // No real display or sound device in tests unless a test asks for one.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        // The game executable that whole-game tests start.
        setenv("TEPORA_BIN", TEPORA_BIN_PATH, 0);
        // The game's build-time settings, as the game registers them at start-up.
        settings::registerTable();
    }
};

const TestEnvironment g_environment;

}  // namespace
