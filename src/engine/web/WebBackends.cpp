// The WebAssembly build's choices of engine backends: settings in one JSON file,
// and no network of its own yet (requests fail as offline).
#include "engine/SettingsFile.h"
#include "engine/WebTransport.h"

namespace engine {

std::unique_ptr<SettingsBackend> openSettingsBackend(const std::filesystem::path& folder) {
    return SettingsFile::open(folder / "settings.json");
}

std::unique_ptr<WebTransport> makeWebTransport(const WebConfig&) { return nullptr; }

}  // namespace engine
