/*
 * Reads the documents' base address from the app settings when asked.
 */
#include "promote/PromoteSettings.h"

#include "foundation/AppSettings.h"
#include "foundation/SettingsTable.h"

namespace promote {

std::string urlPrefix() { return AppSettings::get(settings::URL_Prefix); }

}  // namespace promote
