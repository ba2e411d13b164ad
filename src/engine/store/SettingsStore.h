#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/store/SettingsValue.h"

namespace engine {

class SettingsBackend;

// Integer and text values under text keys, kept between runs in folder/settings.db
// (folder/settings.json in the WebAssembly build, see SettingsBackend).
// Reads are served from memory; each set is committed to the file before it returns.
// Problems with the file are logged as errors and never lose a value that was set:
// the in-memory copy keeps answering and save() retries writes that failed.
class SettingsStore {
public:
    // Opens or creates folder/settings.db. A corrupt or unreadable file is renamed aside
    // (settings.db.corrupt-N) and a fresh one started; when the folder cannot be used the
    // store lives in memory only. Both cases log an error. A sound file that cannot be
    // written (a read-only folder) is loaded, and changes stay in memory, with a warning.
    // Never null.
    static std::unique_ptr<SettingsStore> open(const std::filesystem::path& folder);
    // A store that is never written to disk.
    static std::unique_ptr<SettingsStore> inMemory();

    // Retries unsaved writes, then closes the file.
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // The integer under key, or def when the key is missing or holds a text.
    int getInt(const std::string& key, int def = 0) const;
    // Stores an integer under key, replacing any value of either type.
    void setInt(const std::string& key, int v);
    // The text under key, or def when the key is missing or holds an integer.
    std::string getString(const std::string& key, const std::string& def = "") const;
    // Stores a text under key, replacing any value of either type.
    void setString(const std::string& key, const std::string& v);
    // True when key holds a value of either type.
    bool hasKey(const std::string& key) const;
    // Writes now: retries writes that failed and folds the write-ahead log into the file.
    void save();
    // True when values go to a file, false for a memory-only store.
    bool persistent() const;
    // A value that another copy of the game sharing the same storage stored (another
    // browser tab): taken into memory, not written back. With keepHigher an integer
    // never goes down (a record: the higher of the two stays).
    void takeOutsideValue(const std::string& key, SettingsValue v, bool keepHigher);
    // Every key with its value, sorted by key.
    std::vector<std::pair<std::string, SettingsValue>> entries() const;

private:
    SettingsStore();
    void set(const std::string& key, SettingsValue v);
    void persist(const std::string& key);

    std::map<std::string, SettingsValue> values_;
    std::set<std::string> unsaved_;
    std::unique_ptr<SettingsBackend> db_;
};

}  // namespace engine
