// The desktop's choices of engine backends: SQLite for settings, libcurl for the network.
#include "engine/desktop/CurlTransport.h"
#include "engine/desktop/SettingsDatabase.h"

namespace engine {

std::filesystem::path settingsFile(const std::filesystem::path& folder) { return folder / "settings.db"; }

std::unique_ptr<SettingsBackend> openSettingsBackend(const std::filesystem::path& folder, std::string* notWritable) {
    return SettingsDatabase::open(settingsFile(folder), notWritable);
}

std::optional<std::map<std::string, SettingsValue>> readSettingsReadOnly(const std::filesystem::path& folder) {
    return SettingsDatabase::readOnly(settingsFile(folder));
}

std::unique_ptr<HttpTransport> makeHttpTransport(const HttpConfig& config) {
    return CurlTransport::make(config);
}

}  // namespace engine
