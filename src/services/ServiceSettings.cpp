#include "services/ServiceSettings.h"

#include "engine/base/DecimalText.h"
#include "foundation/AppSettings.h"
#include "foundation/Var.h"

namespace {

std::string trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string::npos) return "";
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

}  // namespace

namespace ServiceSettings {

std::string packageName() { return Var::PACKAGE_NAME; }
std::string iphoneAppId() { return Var::IPHONE_APP_ID(); }
std::string androidStoreWebHost() { return AppSettings::get("ANDROID_STORE_WEB_HOST"); }
std::string iosStoreHost() { return AppSettings::get("IOS_STORE_HOST"); }

std::string admobAdUnit(int index) {
    const auto units = Var::admobAdUnits();
    return index >= 0 && index < static_cast<int>(units.size()) ? units[static_cast<std::size_t>(index)] : "";
}

std::string orvexAdsId() { return Var::OrvexAdsID(); }
std::string leaderboardHighScore() { return AppSettings::get("GPGS_LEADERBOARD_HIGH_SCORE"); }

double number(const std::string& name, double fallback) {
    const std::string text = trimmed(AppSettings::get(name));
    return engine::parseDouble(text).value_or(fallback);
}

bool flag(const std::string& name, bool fallback) {
    const std::string text = trimmed(AppSettings::get(name));
    if (text.empty()) return fallback;
    return text == "1" || text == "true" || text == "yes" || text == "on";
}

std::vector<std::string> list(const std::string& name) {
    std::vector<std::string> out;
    const std::string text = AppSettings::get(name);
    std::size_t from = 0;
    while (from <= text.size()) {
        std::size_t comma = text.find(',', from);
        if (comma == std::string::npos) comma = text.size();
        std::string item = trimmed(text.substr(from, comma - from));
        if (!item.empty()) out.push_back(item);
        from = comma + 1;
    }
    return out;
}

}  // namespace ServiceSettings
