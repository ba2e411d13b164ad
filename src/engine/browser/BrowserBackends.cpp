// The WebAssembly build's choices of engine backends: by default settings in one
// JSON file and no network of its own (requests fail as offline); the page
// chooses the browser's storage and fetch instead.
#include "engine/browser/BrowserBackends.h"

#include "engine/store/SettingsFile.h"
#include "engine/time/WorkerThread.h"

namespace engine {

namespace {
BrowserBackendChoice& chosen() {
    static BrowserBackendChoice choice;
    return choice;
}
}  // namespace

void chooseBrowserBackends(BrowserBackendChoice choice) { chosen() = std::move(choice); }

std::filesystem::path settingsFile(const std::filesystem::path& folder) { return folder / "settings.json"; }

// The browser's storage is always writable: a store is opened or it is not.
std::unique_ptr<SettingsBackend> openSettingsBackend(const std::filesystem::path& folder, std::string*) {
    if (chosen().settings) return chosen().settings(folder);
    return SettingsFile::open(settingsFile(folder));
}

std::optional<std::map<std::string, SettingsValue>> readSettingsReadOnly(const std::filesystem::path&) {
    return std::nullopt;
}

// The module has no threads: background tasks run inline.
std::unique_ptr<WorkerThread> makeWorkerThread() { return nullptr; }

std::unique_ptr<HttpTransport> makeHttpTransport(const HttpConfig& config) {
    if (chosen().transport) return chosen().transport(config);
    return nullptr;
}

}  // namespace engine
