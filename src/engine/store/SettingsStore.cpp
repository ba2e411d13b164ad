/*
 * Serves settings from a map in memory and passes each change to a backend when there is one.
 * Setters go through set() to persist(), which lists a key in unsaved_ when its write fails;
 * save() works through that list again. A null db_ makes the store memory-only, and the setters
 * and getters work the same either way.
 */
#include "engine/store/SettingsStore.h"

#include "engine/base/FileOps.h"
#include "engine/base/Log.h"
#include "engine/store/SettingsBackend.h"

namespace engine {

namespace fs = std::filesystem;

SettingsStore::SettingsStore() = default;

// The body runs before the members are destroyed, so db_ is still there for the last retries.
SettingsStore::~SettingsStore() { save(); }

std::unique_ptr<SettingsStore> SettingsStore::inMemory() {
    return std::unique_ptr<SettingsStore>(new SettingsStore());
}

std::unique_ptr<SettingsStore> SettingsStore::open(const fs::path& folder) {
    auto store = inMemory();
    std::string error;
    if (!fileOps().createDirectories(folder, &error)) {
        Log::error("Settings store: cannot create folder " + folder.string() + ": " + error +
                   "; settings are kept in memory only");
        return store;
    }
    std::string notWritable;
    store->db_ = openSettingsBackend(folder, &notWritable);
    // The order of the two tests matters: a store that can be read but not written also has a null
    // db_, and its values are loaded here before giving up on writing. If that read fails too, the
    // store starts empty.
    if (!store->db_ && !notWritable.empty()) {
        if (auto values = readSettingsReadOnly(folder)) store->values_ = std::move(*values);
        Log::warning("Settings store: " + settingsFile(folder).string() + " can be read but not written (" +
                     notWritable + "); changes are kept in memory and will not be kept after this run");
        return store;
    }
    if (!store->db_) {
        Log::error("Settings store: settings are kept in memory only");
        return store;
    }
    store->values_ = store->db_->loadAll();
    return store;
}

int SettingsStore::getInt(const std::string& key, int def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    // get_if gives null when the other type is stored, so a mismatch yields def and not an
    // exception.
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : def;
}

std::string SettingsStore::getString(const std::string& key, const std::string& def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : def;
}

void SettingsStore::setInt(const std::string& key, int v) { set(key, v); }

void SettingsStore::setString(const std::string& key, const std::string& v) { set(key, v); }

bool SettingsStore::hasKey(const std::string& key) const { return values_.contains(key); }

bool SettingsStore::persistent() const { return db_ != nullptr; }

void SettingsStore::set(const std::string& key, SettingsValue v) {
    // Memory is updated first because persist() reads the value back from values_.
    values_[key] = std::move(v);
    persist(key);
}

void SettingsStore::takeOutsideValue(const std::string& key, SettingsValue v, bool keepHigher) {
    auto it = values_.find(key);
    if (keepHigher && it != values_.end()) {
        const int* mine = std::get_if<int>(&it->second);
        const int* theirs = std::get_if<int>(&v);
        // With 120 here and 90 from outside, 120 stays, and so does its mark in unsaved_ if its
        // write had failed. When either side is a text there is nothing to compare and the outside
        // value wins.
        if (mine && theirs && *mine >= *theirs) return;
    }
    values_[key] = std::move(v);
    unsaved_.erase(key);  // the storage holds it already
}

// A failed write stays listed so that save() can try again; reads keep seeing the new value meanwhile.
void SettingsStore::persist(const std::string& key) {
    if (!db_) return;
    if (db_->put(key, values_.at(key))) {
        unsaved_.erase(key);
    } else {
        unsaved_.insert(key);
    }
}

void SettingsStore::save() {
    if (!db_) return;
    // Loops over a copy, since persist() erases keys from unsaved_ as their writes succeed.
    auto pending = unsaved_;
    for (const auto& key : pending) persist(key);
    db_->checkpoint();
}

std::vector<std::pair<std::string, SettingsValue>> SettingsStore::entries() const {
    return {values_.begin(), values_.end()};
}

}  // namespace engine
