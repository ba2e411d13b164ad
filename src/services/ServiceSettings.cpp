/*
 * Forwards each lookup to Var or AppSettings at the time of the call and stores no value itself.
 */
#include "services/ServiceSettings.h"

#include "foundation/AppSettings.h"
#include "foundation/SettingsTable.h"
#include "foundation/Var.h"

namespace ServiceSettings {

std::string packageName() { return Var::PACKAGE_NAME; }
std::string iphoneAppId() { return Var::IPHONE_APP_ID(); }
std::string androidStoreWebHost() { return AppSettings::get(settings::ANDROID_STORE_WEB_HOST); }
std::string iosStoreHost() { return AppSettings::get(settings::IOS_STORE_HOST); }

std::string admobAdUnit(int index) {
    const auto units = Var::admobAdUnits();
    // An index outside the list gives an empty text: with three units, -1 and 3 both do. The sign
    // is tested before the cast, which would turn -1 into a huge index.
    return index >= 0 && index < static_cast<int>(units.size()) ? units[static_cast<std::size_t>(index)] : "";
}

std::string orvexAdsId() { return Var::OrvexAdsID(); }
std::string leaderboardHighScore() { return AppSettings::get(settings::GPGS_LEADERBOARD_HIGH_SCORE); }

}  // namespace ServiceSettings
