/*
 * Holds settings as text in one map, where a name's default, override and type info may arrive in
 * different orders. Values are parsed on each typed read, not when stored. set() checks a value
 * with the same parsers, but setMade() does not, and an override set before its define has no type
 * to be checked against. That is why the number and flag getters fall back to the table's default.
 */
#include "foundation/AppSettings.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <set>

#include "engine/base/DecimalText.h"
#include "engine/base/Log.h"

namespace {

struct Entry {
    // Empty when the name was never defined and the entry exists only through an override.
    std::optional<std::string> defaultValue;
    std::optional<std::string> override;
    std::optional<SettingInfo> info;
};

// Built on first use, so definitions made while the program starts find it ready.
std::map<std::string, Entry>& registry() {
    static std::map<std::string, Entry> entries;
    return entries;
}

bool validName(const std::string& name) {
    if (name.empty()) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        // Plain ASCII ranges, so the answer does not depend on the locale.
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
}

std::string trimmed(const std::string& s) {
    // Only spaces and tabs count; a line break stays and makes a number unreadable.
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string::npos) return "";
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

std::optional<std::int64_t> integerOf(const std::string& text) {
    std::int64_t v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // Parsing stops at the first character that does not fit, so the end is compared to refuse
    // "12x". A number too large for 64 bits is reported through ec.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return v;
}

std::optional<double> secondsOf(const std::string& text) {
    const auto v = engine::parseDouble(text);
    // Infinity and NaN are refused along with negative numbers.
    if (!v || !std::isfinite(*v) || *v < 0) return std::nullopt;
    return v;
}

std::optional<bool> flagOf(const std::string& text) {
    static const std::set<std::string> yes{"1", "true", "yes", "on"};
    static const std::set<std::string> no{"0", "false", "no", "off"};
    // Case matters: "True" is in neither set and reads as no flag.
    if (yes.count(text) > 0) return true;
    if (no.count(text) > 0) return false;
    return std::nullopt;
}

// The trimmed, non-empty items of a comma-separated text.
std::vector<std::string> itemsOf(const std::string& text) {
    std::vector<std::string> out;
    std::size_t from = 0;
    while (from <= text.size()) {
        // Without a further comma the item runs to the end, and from then steps past the size,
        // which ends the loop. "a, ,b" gives "a" and "b".
        const std::size_t comma = std::min(text.find(',', from), text.size());
        if (std::string item = trimmed(text.substr(from, comma - from)); !item.empty()) out.push_back(item);
        from = comma + 1;
    }
    return out;
}

// The value of key read by parse, else its table default read the same way.
template <class V, class Parse>
V typedValue(SettingKey<V> key, Parse parse) {
    // An override "abc" on an integer setting whose table default is "5" reads as 5. The fallback
    // comes from the key's own row, not from the registry; if that does not parse either, the
    // result is 0 or false.
    if (auto v = parse(trimmed(AppSettings::get(key.name())))) return *v;
    return parse(key.row().defaultValue).value_or(V{});
}

bool allowed(const SettingInfo& info, const std::string& word) {
    return info.allowed.empty() ||
           std::find(info.allowed.begin(), info.allowed.end(), word) != info.allowed.end();
}

std::string joined(const std::vector<std::string>& words) {
    std::string out;
    for (const auto& w : words) out += (out.empty() ? "" : ", ") + w;
    return out;
}

// Why value is not a valid value of info's type; "" when it is.
std::string typeProblem(const SettingInfo& info, const std::string& value) {
    const std::string text = trimmed(value);
    switch (info.type) {
        case SettingType::Integer:
            return integerOf(text) ? "" : "is not a whole number";
        case SettingType::Seconds:
            return secondsOf(text) ? "" : "is not a number of seconds (0 or more)";
        case SettingType::Flag:
            return flagOf(text) ? "" : "is not 1 or 0 (true/false, yes/no, on/off)";
        case SettingType::List:
            // An empty list has no items to refuse, so it is valid whatever the allowed words.
            for (const std::string& item : itemsOf(value))
                if (!allowed(info, item)) return "has an item not one of " + joined(info.allowed);
            return "";
        case SettingType::Text:
            // The untrimmed value is compared, since get() returns a text untrimmed too: " a" does
            // not match an allowed "a".
            return allowed(info, value) ? "" : "is not one of " + joined(info.allowed);
    }
    return "";
}

}  // namespace

std::string AppSettings::valueProblem(const std::string& name, const std::string& value) {
    auto it = registry().find(name);
    // Without type info there is nothing to check against, so the value passes.
    if (it == registry().end() || !it->second.info) return "";
    const SettingInfo& info = *it->second.info;
    const std::string problem = typeProblem(info, value);
    if (problem.empty()) return "";
    // Worded to follow a setting's name, as in "'abc' is not a whole number".
    return (info.secret ? std::string("the value") : "'" + value + "'") + " " + problem;
}

void AppSettings::define(const std::string& name, const std::string& defaultValue,
                         std::optional<SettingInfo> info) {
    // May find an entry that an earlier set() made; its override is kept.
    Entry& e = registry()[name];
    if (!e.defaultValue) e.defaultValue = defaultValue;
    if (!e.info && info) e.info = std::move(info);
    if (e.info && e.info->secret) {
        engine::Log::addSecret(*e.defaultValue);
        // An override set before this define was stored when nobody knew it was secret, so it is
        // registered for masking now.
        if (e.override) engine::Log::addSecret(*e.override);
    }
}

void AppSettings::define(const SettingRow& row) {
    // The row's allowed words are one comma-separated text, split here into the list that
    // allowed() searches.
    define(row.name, row.defaultValue, SettingInfo{row.type, row.secret, itemsOf(row.allowed), row.help});
}

std::optional<SettingInfo> AppSettings::info(const std::string& name) {
    auto it = registry().find(name);
    return it == registry().end() ? std::nullopt : it->second.info;
}

std::string AppSettings::get(const std::string& name) {
    auto it = registry().find(name);
    if (it == registry().end()) {
        engine::Log::error("Unknown setting " + name);
        return "";
    }
    const Entry& e = it->second;
    // Presence decides, not content: an empty override still hides the default.
    if (e.override) return *e.override;
    return e.defaultValue.value_or("");
}

std::string AppSettings::get(SettingKey<std::string> key) { return get(key.name()); }

std::int64_t AppSettings::get(SettingKey<std::int64_t> key) { return typedValue(key, integerOf); }

double AppSettings::get(SettingKey<double> key) { return typedValue(key, secondsOf); }

bool AppSettings::get(SettingKey<bool> key) { return typedValue(key, flagOf); }

std::vector<std::string> AppSettings::get(SettingKey<std::vector<std::string>> key) {
    // Any text reads as a list, so no fallback is needed; an empty override gives an empty list.
    return itemsOf(get(key.name()));
}

bool AppSettings::set(const std::string& name, const std::string& value) {
    if (!validName(name)) {
        engine::Log::error("Setting name \"" + name + "\" is not valid (letters, digits and _ only)");
        return false;
    }
    // Checked before the entry is looked up, so a refused value creates no entry and leaves an
    // earlier override in force.
    if (const std::string problem = valueProblem(name, value); !problem.empty()) {
        engine::Log::error("Setting " + name + ": " + problem);
        return false;
    }
    // Creates the entry for an undefined name, which known() and names() then report until
    // clearOverrides().
    Entry& e = registry()[name];
    if (!e.defaultValue) engine::Log::warning("Setting " + name + " is not one the game defines");
    e.override = value;  // the value itself is never logged: it may be a secret
    if (e.info && e.info->secret) engine::Log::addSecret(value);
    engine::Log::info("Setting " + name + " overridden");
    return true;
}

bool AppSettings::overridden(const std::string& name) {
    auto it = registry().find(name);
    return it != registry().end() && it->second.override.has_value();
}

void AppSettings::setMade(const std::string& name, const std::string& value) {
    // The name is not checked either, and a new name gets an entry without a default.
    Entry& e = registry()[name];
    e.override = value;
    if (e.info && e.info->secret) engine::Log::addSecret(value);
}

bool AppSettings::known(const std::string& name) { return registry().count(name) > 0; }

std::vector<std::string> AppSettings::names() {
    std::vector<std::string> out;
    // The map's order is by character code, so capitals come before small letters.
    for (const auto& [name, e] : registry()) out.push_back(name);
    return out;
}

void AppSettings::clearOverrides() {
    for (auto it = registry().begin(); it != registry().end();) {
        it->second.override.reset();
        // An entry without a default existed only for its override, so it goes too. erase()
        // returns the next entry, which keeps the loop valid.
        it = it->second.defaultValue ? std::next(it) : registry().erase(it);
    }
}
