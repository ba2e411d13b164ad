// Folders of the WebAssembly build: the module sees the files its host lends
// it, so the data folder comes from --data-dir, and assets sit at /assets.
#include "engine/base/AppPaths.h"

namespace engine {

std::filesystem::path defaultDataDir(std::string_view appId) { return std::filesystem::path("/") / appId; }

std::filesystem::path executableDir() { return "/"; }

std::filesystem::path installedAssetsDir(std::string_view) { return "/assets"; }

}  // namespace engine
