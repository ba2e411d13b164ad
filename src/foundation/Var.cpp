#include "foundation/Var.h"

#include "foundation/AppSettings.h"

// The identifiers are build-time settings (their defaults are in the game's settings table).
std::string Var::IPHONE_APP_ID() { return AppSettings::get("IPHONE_APP_ID"); }

std::string Var::OrvexAdsID() { return AppSettings::get("OrvexAdsID"); }

std::array<std::string, 3> Var::admobAdUnits() {
    return {"", AppSettings::get("ADMOB_INTERSTITIAL"), AppSettings::get("ADMOB_REWARDED")};
}

bool Var::IsEmpty(const std::string* id) { return id == nullptr || id->empty(); }

bool Var::IsEmpty(const std::optional<std::string>& id) { return !id || id->empty(); }
