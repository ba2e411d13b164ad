#include "scores/WebLeaderboardSettings.h"

#include "foundation/AppSettings.h"
#include "foundation/SettingsTable.h"

namespace WebLeaderboardSettings {

std::string webURL() { return AppSettings::get(settings::webURL); }
std::string publicCode() { return AppSettings::get(settings::publicCode); }
std::string privateCode() { return AppSettings::get(settings::privateCode); }

}  // namespace WebLeaderboardSettings
