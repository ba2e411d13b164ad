#pragma once

#include <filesystem>
#include <functional>
#include <memory>

#include "engine/net/HttpTransport.h"
#include "engine/store/SettingsBackend.h"

namespace engine {

// Backends that a host of the module puts in place of its defaults (settings in
// one JSON file in the data folder, no network): the page uses the browser's
// storage and fetch. Set before the engine is made; an empty function keeps the default.
struct BrowserBackendChoice {
    std::function<std::unique_ptr<SettingsBackend>(const std::filesystem::path& folder)> settings;
    std::function<std::unique_ptr<HttpTransport>(const HttpConfig& config)> transport;
};

// Chooses the backends of engines made from now on.
void chooseBrowserBackends(BrowserBackendChoice choice);

}  // namespace engine
