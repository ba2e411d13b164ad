/*
 * Moves settings between the engine's values and the JSON texts the page stores. Loading fetches
 * one document and converts it item by item through valueOf, which parseValue shares, so both
 * accept the same kinds of value. Storing goes the other way, one key at a time, and reports
 * failure by returning false with an error line.
 */
#include "platform/browser/LocalStorageSettings.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/base/Log.h"
#include "platform/browser/PageImports.h"

namespace platform::browser {

namespace {

// The stored settings as the page hands them over: one JSON object.
std::string loadDocument() {
    std::vector<char> buffer(4096);
    for (;;) {
        // The page returns the full length even when the text did not fit. A document of 5000
        // bytes fails the first pass with 4096, the buffer grows to 5000 and the second pass
        // copies it; checking again each time also covers a text that grew in between.
        const int length = tepora_settings_load(buffer.data(), static_cast<int>(buffer.size()));
        if (length < 0) return "{}";
        if (static_cast<std::size_t>(length) <= buffer.size()) return std::string(buffer.data(), static_cast<std::size_t>(length));
        buffer.resize(static_cast<std::size_t>(length));
    }
}

// One stored item's value; none, with an error line, when it is neither an integer nor a text.
std::optional<engine::SettingsValue> valueOf(const std::string& key, const nlohmann::json& value) {
    if (value.is_string()) return value.get<std::string>();
    // The engine's value holds an int, so 3000000000 is refused here instead of being cut to 32
    // bits, and 1.5 is refused because it is not an integer.
    if (value.is_number_integer() && value.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
        value.get<std::int64_t>() <= std::numeric_limits<int>::max())
        return static_cast<int>(value.get<std::int64_t>());
    engine::Log::error("Settings store: the stored value of " + key + " is unreadable; left out");
    return std::nullopt;
}

}  // namespace

std::map<std::string, engine::SettingsValue> LocalStorageSettings::loadAll() {
    const std::string text = loadDocument();
    // With exceptions off, malformed text yields a discarded value, which is not an object and so
    // takes the error path below.
    const auto doc = nlohmann::json::parse(text, nullptr, false);
    std::map<std::string, engine::SettingsValue> values;
    if (!doc.is_object()) {
        engine::Log::error("Settings store: the browser's stored settings are unreadable; starting fresh");
        return values;
    }
    for (const auto& [key, value] : doc.items())
        if (auto v = valueOf(key, value)) values[key] = std::move(*v);
    return values;
}

std::optional<engine::SettingsValue> LocalStorageSettings::parseValue(const std::string& key, const std::string& json) {
    // Malformed JSON gives a discarded value, neither string nor integer, so valueOf logs it and
    // returns none.
    return valueOf(key, nlohmann::json::parse(json, nullptr, false));
}

bool LocalStorageSettings::put(const std::string& key, const engine::SettingsValue& value) {
    nlohmann::json json;
    std::visit([&json](const auto& v) { json = v; }, value);
    std::string text;
    try {
        // dump throws on invalid UTF-8; catching it here turns a bad text into a failed put, with
        // nothing sent to the page.
        text = json.dump();
    } catch (const nlohmann::json::exception&) {
        engine::Log::error("Settings store: a text that is not UTF-8 cannot be stored under " + key);
        return false;
    }
    const int keepHigher = isRecord(key) ? 1 : 0;
    if (tepora_settings_put(key.data(), static_cast<int>(key.size()), text.data(), static_cast<int>(text.size()),
                            keepHigher) != 1) {
        engine::Log::error("Settings store: the browser refused to store " + key + " (storage full or off)");
        return false;
    }
    return true;
}

}  // namespace platform::browser
