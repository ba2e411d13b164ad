#include "scores/WebLeaderboardSettings.h"

#include "foundation/AppSettings.h"

// The values live in the game's table of build-time settings (src/app/settings).
namespace WebLeaderboardSettings {

std::string webURL() { return AppSettings::get("webURL"); }
std::string publicCode() { return AppSettings::get("publicCode"); }
std::string privateCode() { return AppSettings::get("privateCode"); }

}  // namespace WebLeaderboardSettings
