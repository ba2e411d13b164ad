/*
 * Overwrites two settings; runGame calls it between registering the table and applying the --set
 * values.
 */
#include "app/DemoServices.h"

#include "foundation/AppSettings.h"
#include "foundation/SettingsTable.h"

namespace app {

void useDemoServices() {
    AppSettings::set(settings::AD_NETWORKS.name(), "simulated");
    AppSettings::set(settings::BUILT_IN_PROMOTION.name(), "demo");
}

}  // namespace app
