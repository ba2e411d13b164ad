/*
 * Keeps settings as one JSON object on disk with a copy in memory. open() parses the file or moves
 * it aside and starts an empty one, and put() changes the copy only after write() has replaced the
 * file. Both report failure by their return value, with the cause logged.
 */
#include "engine/store/SettingsFile.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/base/FileOps.h"
#include "engine/base/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// The values of a settings document; none when it is not an object of 32-bit integers and texts.
std::optional<std::map<std::string, SettingsValue>> parseValues(const std::vector<std::uint8_t>& bytes) {
    const auto* text = reinterpret_cast<const char*>(bytes.data());
    // With exceptions switched off, broken or empty input gives a discarded value, which the
    // object test below turns down.
    const auto doc = nlohmann::json::parse(text, text + bytes.size(), nullptr, false);
    if (!doc.is_object()) return std::nullopt;
    std::map<std::string, SettingsValue> values;
    for (const auto& [key, value] : doc.items()) {
        if (value.is_string()) {
            values[key] = value.get<std::string>();
        } else if (value.is_number_integer() &&
                   value.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                   value.get<std::int64_t>() <= std::numeric_limits<int>::max()) {
            values[key] = static_cast<int>(value.get<std::int64_t>());
        } else {
            // One bad entry rejects the whole document: 1.5, true, null, a nested object or
            // 3000000000, which is beyond a 32-bit int.
            return std::nullopt;
        }
    }
    return values;
}

// The first free name file.corrupt-N.
fs::path asideName(const fs::path& file) {
    for (int n = 1;; ++n) {
        fs::path aside = file;
        aside += ".corrupt-" + std::to_string(n);
        if (!fileOps().exists(aside)) return aside;
    }
}

}  // namespace

std::unique_ptr<SettingsFile> SettingsFile::open(const fs::path& file) {
    std::unique_ptr<SettingsFile> store(new SettingsFile(file));
    FileOps& files = fileOps();
    if (files.exists(file)) {
        const auto bytes = files.read(file);
        auto values = bytes ? parseValues(*bytes) : std::nullopt;
        if (values) {
            store->values_ = std::move(*values);
            return store;
        }
        // The rename must succeed before anything is written, or the fresh file would replace the
        // only copy of the old contents.
        const fs::path aside = asideName(file);
        std::string error;
        if (!files.rename(file, aside, &error)) {
            Log::error("Settings store: " + file.string() +
                       " is unreadable and cannot be moved aside: " + error);
            return nullptr;
        }
        Log::error("Settings store: " + file.string() + " was unreadable; kept as " + aside.string() +
                   ", starting fresh");
    }
    // Writing the empty object now shows at opening whether the file can be written, not at the
    // first put().
    if (!store->write({})) return nullptr;
    return store;
}

bool SettingsFile::put(const std::string& key, const SettingsValue& value) {
    // The change is made on a copy, so a failed write leaves values_ equal to the file.
    auto next = values_;
    next[key] = value;
    if (!write(next)) return false;
    values_ = std::move(next);
    return true;
}

bool SettingsFile::write(const std::map<std::string, SettingsValue>& values) {
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [key, value] : values) std::visit([&doc, &key](const auto& v) { doc[key] = v; }, value);
    std::string text;
    try {
        // dump() throws on a string that is not valid UTF-8; it is caught here so that put()
        // returns false instead.
        text = doc.dump(1) + "\n";
    } catch (const nlohmann::json::exception&) {
        Log::error("Settings store: a text that is not UTF-8 cannot be written to " + file_.string());
        return false;
    }
    std::string error;
    if (fileOps().writeReplacing(file_, textBytes(text), &error)) return true;
    Log::error("Settings store: " + error);
    return false;
}

}  // namespace engine
