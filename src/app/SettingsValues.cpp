/*
 * Reads the developer id from AppSettings by its key.
 */
#include "app/SettingsValues.h"

#include "foundation/AppSettings.h"

namespace app::settings {

std::string developerId() { return AppSettings::get("DEVELOPER_ID"); }

}  // namespace app::settings
