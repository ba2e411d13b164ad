// The WebAssembly build's choices of engine backends: settings in one JSON file,
// and no network of its own yet (requests fail as offline).
#include "engine/SettingsFile.h"
#include "engine/WebTransport.h"

namespace engine {

std::filesystem::path settingsFile(const std::filesystem::path& folder) { return folder / "settings.json"; }

// The browser's storage is always writable: a store is opened or it is not.
std::unique_ptr<SettingsBackend> openSettingsBackend(const std::filesystem::path& folder, std::string*) {
    return SettingsFile::open(settingsFile(folder));
}

std::optional<std::map<std::string, SettingsValue>> readSettingsReadOnly(const std::filesystem::path&) {
    return std::nullopt;
}

std::unique_ptr<WebTransport> makeWebTransport(const WebConfig&) { return nullptr; }

}  // namespace engine
