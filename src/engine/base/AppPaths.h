#pragma once

#include <filesystem>
#include <string_view>

namespace engine {

// The persistent data folder of the app named appId when none is given:
// $XDG_DATA_HOME/<appId>, else ~/.local/share/<appId>.
std::filesystem::path defaultDataDir(std::string_view appId);
// The folder holding the running executable.
std::filesystem::path executableDir();
// The installed assets folder of the app named appId: <executable dir>/assets, else
// <executable dir>/../share/<appId>/assets (an installed app).
std::filesystem::path installedAssetsDir(std::string_view appId);
// The same lookup for an executable in exeDir.
std::filesystem::path installedAssetsDir(std::string_view appId, const std::filesystem::path& exeDir);

}  // namespace engine
