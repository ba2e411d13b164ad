#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/store/SettingsBackend.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The SQLite file behind a settings store: one table of (key, value) rows in WAL mode
// with synchronous=FULL, so that a committed write survives a power cut.
class SettingsDatabase : public SettingsBackend {
public:
    // Opens or creates file for reading and writing. A corrupt or unreadable file, or one
    // whose table is not ours, is renamed aside and a fresh one created. A sound file that
    // cannot be written is left alone: null, with the cause in *notWritable (when given).
    // Null, with the cause logged, when no usable file can be had.
    static std::unique_ptr<SettingsDatabase> open(const std::filesystem::path& file,
                                                  std::string* notWritable = nullptr);
    // The values of a sound file opened for reading only; none when it cannot be read.
    static std::optional<std::map<std::string, SettingsValue>> readOnly(const std::filesystem::path& file);

    ~SettingsDatabase() override;
    SettingsDatabase(const SettingsDatabase&) = delete;
    SettingsDatabase& operator=(const SettingsDatabase&) = delete;

    // Every row holding a 32-bit integer or a text; other rows are skipped with a warning.
    std::map<std::string, SettingsValue> loadAll() override;
    // Writes one row and commits it; false, with the cause logged, when that failed.
    bool put(const std::string& key, const SettingsValue& value) override;
    // Copies the write-ahead log into the main file where no reader is in the way.
    void checkpoint() override;

private:
    SettingsDatabase(sqlite3* db, sqlite3_stmt* put);

    sqlite3* db_;
    sqlite3_stmt* put_;
};

}  // namespace engine
