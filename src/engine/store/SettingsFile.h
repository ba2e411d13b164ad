#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/store/SettingsBackend.h"

namespace engine {

// Settings kept in one small JSON file ({"key": 1, "other": "text"}), rewritten
// whole through a temporary file on each put, so that a cut leaves the old or the
// new file, never half of one. For builds without SQLite.
class SettingsFile : public SettingsBackend {
public:
    // Opens or creates file. A file that is not such a JSON object is renamed aside
    // (file.corrupt-N) with an error line, and a fresh one is started. Null, with the
    // cause logged, when the file cannot be written.
    static std::unique_ptr<SettingsFile> open(const std::filesystem::path& file);

    std::map<std::string, SettingsValue> loadAll() override { return values_; }
    bool put(const std::string& key, const SettingsValue& value) override;
    void checkpoint() override {}

private:
    explicit SettingsFile(std::filesystem::path file) : file_(std::move(file)) {}
    bool write(const std::map<std::string, SettingsValue>& values);

    std::filesystem::path file_;
    std::map<std::string, SettingsValue> values_;  // as on disk
};

}  // namespace engine
