#pragma once

#include <filesystem>

#include "platform/sdl/services/ServiceConfigs.h"

// The platform services' settings from the build-time settings (override
// with --set NAME=VALUE):
//   INSTALLED_PACKAGES          package ids the host reports as installed, comma-separated
//   MORE_GAMES_URL              address the desktop host opens for more games
//   SIM_ADMOB_INTERSTITIAL_LOADS, SIM_ADMOB_REWARDED_LOADS, SIM_ORVEX_LOADS
//                               outcome of each load in turn: ok, fail, empty (last repeats)
//   SIM_AD_LOAD_SECONDS         time a load takes
//   SIM_ADMOB_SHOW_FAILS        1 = every primary show fails
//   SIM_AD_CLOSE_SECONDS        a shown ad closes by itself after this long; 0 = close button only
//   SIM_ORVEX_SUPPORTED, SIM_ORVEX_INIT_OK   the second network works / initialises
//   SIM_ORVEX_SHOW              completed, skipped or failed
//   SIM_GAMES_SIGNED_IN, SIM_GAMES_REPORTS_OK, SIM_GAMES_ANSWER_SECONDS   game services
// scoreFile names where reported scores are kept (empty = in memory).
platform::sdl::PlatformConfigs readPlatformConfigs(const std::filesystem::path& scoreFile);

// File in the data folder where the desktop keeps reported scores.
inline constexpr const char* kGameServicesScoreFile = "gameservices_scores.json";
