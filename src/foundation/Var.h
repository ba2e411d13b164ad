#pragma once

#include <array>
#include <optional>
#include <string>

// The app's build-time constants. The store and ad identifiers are settings
// (AppSettings names IPHONE_APP_ID, OrvexAdsID, ADMOB_INTERSTITIAL,
// ADMOB_REWARDED), so they are read through functions.
struct Var {
    // Display name.
    static inline const std::string APP_NAME = "Tepora";
    // Package id in the stores.
    static inline const std::string PACKAGE_NAME = "com.tavrosoft.tepora";
    // The app's id in the iOS store (10 digits).
    static std::string IPHONE_APP_ID();
    // The game id at the second ad network (7 digits).
    static std::string OrvexAdsID();
    // Primary ad network units: 0 "" (no banner), 1 interstitial, 2 rewarded video.
    static std::array<std::string, 3> admobAdUnits();
    // True when id is missing or "".
    static bool IsEmpty(const std::string* id);
    static bool IsEmpty(const std::optional<std::string>& id);
};
