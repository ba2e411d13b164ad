#include "foundation/AppSettings.h"

#include <algorithm>
#include <map>
#include <optional>

#include "engine/Log.h"

namespace {

struct Entry {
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
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
}

}  // namespace

void AppSettings::define(const std::string& name, const std::string& defaultValue,
                         std::optional<SettingInfo> info) {
    Entry& e = registry()[name];
    if (!e.defaultValue) e.defaultValue = defaultValue;
    if (!e.info && info) e.info = std::move(info);
    if (e.info && e.info->secret) {
        engine::Log::addSecret(*e.defaultValue);
        if (e.override) engine::Log::addSecret(*e.override);
    }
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
    if (e.override) return *e.override;
    return e.defaultValue.value_or("");
}

bool AppSettings::set(const std::string& name, const std::string& value) {
    if (!validName(name)) {
        engine::Log::error("Setting name \"" + name + "\" is not valid (letters, digits and _ only)");
        return false;
    }
    Entry& e = registry()[name];
    if (!e.defaultValue) engine::Log::warning("Setting " + name + " is not one the game defines");
    e.override = value;  // the value itself is never logged: it may be a secret
    if (e.info && e.info->secret) engine::Log::addSecret(value);
    engine::Log::info("Setting " + name + " overridden");
    return true;
}

bool AppSettings::known(const std::string& name) { return registry().count(name) > 0; }

std::vector<std::string> AppSettings::names() {
    std::vector<std::string> out;
    for (const auto& [name, e] : registry()) out.push_back(name);
    return out;
}

void AppSettings::clearOverrides() {
    for (auto it = registry().begin(); it != registry().end();) {
        it->second.override.reset();
        it = it->second.defaultValue ? std::next(it) : registry().erase(it);
    }
}

AppSetting::AppSetting(std::string name, const std::string& defaultValue) : name_(std::move(name)) {
    AppSettings::define(name_, defaultValue);
}
