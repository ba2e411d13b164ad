#pragma once

#include <string>

// Build-time settings that the scene content passes on (override with --set NAME=VALUE).
namespace app::settings {

// The maker's developer id in the Android store, 19 digits [DEVELOPER_ID].
std::string developerId();
// Web host of the Android store's pages [ANDROID_STORE_WEB_HOST].
std::string storeWebHost();

}  // namespace app::settings
