#pragma once

#include <string>

// Build-time settings that the scene content passes on (override with --set NAME=VALUE).
namespace app::settings {

// The maker's developer id in the Android store, 19 digits [DEVELOPER_ID].
std::string developerId();

}  // namespace app::settings
