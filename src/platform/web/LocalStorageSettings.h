#pragma once

#include <map>
#include <string>

#include "engine/SettingsBackend.h"

namespace platform::web {

// Settings kept in the browser's localStorage, one item per key, through the
// page's settings imports. localStorage writes synchronously, so a value is
// stored when put returns, even if the tab is closed right after.
class LocalStorageSettings : public engine::SettingsBackend {
public:
    // Every stored value; an item that is neither an integer nor a text is left
    // out with an error line (and stays in storage untouched).
    std::map<std::string, engine::SettingsValue> loadAll() override;
    bool put(const std::string& key, const engine::SettingsValue& value) override;
    void checkpoint() override {}
};

}  // namespace platform::web
