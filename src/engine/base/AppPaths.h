#pragma once

#include <filesystem>

namespace engine {

// The persistent data folder when none is given: $XDG_DATA_HOME/tepora, else ~/.local/share/tepora.
std::filesystem::path defaultDataDir();
// The folder holding the running executable.
std::filesystem::path executableDir();
// The installed assets folder: <executable dir>/assets, else <executable dir>/../share/tepora/assets
// (an installed game), else the source tree's assets/ when the game runs from a build folder.
std::filesystem::path installedAssetsDir();
// The same lookup for an executable in exeDir.
std::filesystem::path installedAssetsDir(const std::filesystem::path& exeDir);

}  // namespace engine
