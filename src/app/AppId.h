#pragma once

namespace app {

// The game's name in folder names: its data folder and its installed assets.
inline constexpr const char* kAppId = "tepora";

}  // namespace app
