#pragma once

#include <filesystem>

namespace engine {

// The persistent data folder when none is given: $XDG_DATA_HOME/tepora, else ~/.local/share/tepora.
std::filesystem::path defaultDataDir();
// The folder holding the running executable.
std::filesystem::path executableDir();
// The installed assets folder: <executable dir>/assets, or the source tree's assets/ when the
// game runs from a build folder that has none.
std::filesystem::path installedAssetsDir();

}  // namespace engine
