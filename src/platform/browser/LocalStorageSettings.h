#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/store/SettingsBackend.h"

namespace platform::browser {

// Settings kept in the browser's localStorage, one item per key, through the
// page's settings imports. localStorage writes synchronously, so a value is
// stored when put returns, even if the tab is closed right after. Other tabs of
// the game share the storage: a record (isRecord) is never lowered there, so a
// tab that knew an older, lower record cannot overwrite a better one.
class LocalStorageSettings : public engine::SettingsBackend {
public:
    // Which keys hold records (integers that only ever grow across tabs).
    using RecordKeys = std::function<bool(const std::string& key)>;
    explicit LocalStorageSettings(RecordKeys isRecord) : isRecord_(std::move(isRecord)) {}

    // Every stored value; an item that is neither an integer nor a text is left
    // out with an error line (and stays in storage untouched).
    std::map<std::string, engine::SettingsValue> loadAll() override;
    bool put(const std::string& key, const engine::SettingsValue& value) override;
    void checkpoint() override {}

    // Whether key holds a record.
    bool isRecord(const std::string& key) const { return isRecord_ && isRecord_(key); }
    // A stored item's JSON text as a value; none (with an error line) when it is neither
    // a 32-bit integer nor a text.
    static std::optional<engine::SettingsValue> parseValue(const std::string& key, const std::string& json);

private:
    RecordKeys isRecord_;
};

}  // namespace platform::browser
