// The desktop's choices of engine backends: SQLite for settings, libcurl for the network.
#include "engine/CurlTransport.h"
#include "engine/SettingsDatabase.h"

namespace engine {

std::unique_ptr<SettingsBackend> openSettingsBackend(const std::filesystem::path& folder) {
    return SettingsDatabase::open(folder / "settings.db");
}

std::unique_ptr<WebTransport> makeWebTransport(const WebConfig& config) {
    return CurlTransport::make(config);
}

}  // namespace engine
