#include "foundation/Var.h"

#include "foundation/AppSettings.h"
#include "foundation/SettingsTable.h"

// The identifiers are build-time settings (their defaults are in the game's settings table).
std::string Var::IPHONE_APP_ID() { return AppSettings::get(settings::IPHONE_APP_ID); }

std::string Var::OrvexAdsID() { return AppSettings::get(settings::OrvexAdsID); }

std::array<std::string, 3> Var::admobAdUnits() {
    return {"", AppSettings::get(settings::ADMOB_INTERSTITIAL), AppSettings::get(settings::ADMOB_REWARDED)};
}

bool Var::IsEmpty(const std::string* id) { return id == nullptr || id->empty(); }

bool Var::IsEmpty(const std::optional<std::string>& id) { return !id || id->empty(); }
