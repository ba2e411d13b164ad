#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/store/SettingsValue.h"

namespace engine {

// Where a settings store keeps its values between runs: an SQLite file on the
// desktop, a plain file or the browser's storage in the web build.
class SettingsBackend {
public:
    virtual ~SettingsBackend() = default;
    // Every stored value.
    virtual std::map<std::string, SettingsValue> loadAll() = 0;
    // Stores one value durably before it returns; false, with the cause logged, when that failed.
    virtual bool put(const std::string& key, const SettingsValue& value) = 0;
    // Folds pending work into the stored form (called on save).
    virtual void checkpoint() = 0;
};

// The backend of this build for the store in folder; null, with the cause logged,
// when none can be had there. When the store is there and readable but cannot be
// written, notWritable (if given) gets the cause.
std::unique_ptr<SettingsBackend> openSettingsBackend(const std::filesystem::path& folder,
                                                     std::string* notWritable = nullptr);
// The values of the store in folder read without writing anything (for a store that
// cannot be written); none when they cannot be read.
std::optional<std::map<std::string, SettingsValue>> readSettingsReadOnly(const std::filesystem::path& folder);
// The store's file in folder, as log lines name it.
std::filesystem::path settingsFile(const std::filesystem::path& folder);

}  // namespace engine
