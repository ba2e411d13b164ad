#pragma once

namespace app {

// Makes the simulated ad networks and the demo promotion list this run's defaults (the headless
// game, which tests and bots drive); a later --set still overrides them.
void useDemoServices();

}  // namespace app
