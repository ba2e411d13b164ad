#pragma once

#include <filesystem>

#include "platform/common/ServiceConfigs.h"

// The platform services' settings from the build-time settings (INSTALLED_PACKAGES,
// MORE_GAMES_URL and the SIM_* settings of the game's settings table; override
// with --set NAME=VALUE). scoreFile names where reported scores are kept (empty = in memory).
platform::common::PlatformConfigs readPlatformConfigs(const std::filesystem::path& scoreFile);

// File in the data folder where the desktop keeps reported scores.
inline constexpr const char* kGameServicesScoreFile = "gameservices_scores.json";
