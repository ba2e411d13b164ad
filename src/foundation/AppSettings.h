#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/SettingKey.h"

// What is known of a setting beside its default: its type, whether it is a
// secret (never logged, never shown), the words it allows (a Text value or
// every List item must be one of them; none = any) and a one-line help.
struct SettingInfo {
    SettingType type = SettingType::Text;
    bool secret = false;
    std::vector<std::string> allowed;
    std::string help;
};

// Build-time settings (store ids, ad units, service hosts ...) by name. The
// game's settings are one table (foundation/SettingsTable.h), registered at start-up;
// the game reads each through its typed key, get(settings::NAME). `tepora --set
// NAME=VALUE` overrides one for the run (main calls set() for each). Main thread only.
// Values are never written to the log here, and the values of secret settings
// are masked in every log line (engine::Log::addSecret).
class AppSettings {
public:
    // Registers name with its default; a second define of the same name keeps
    // the first default, and takes info only when the name had none yet. An
    // override set before the define stays in force.
    static void define(const std::string& name, const std::string& defaultValue,
                       std::optional<SettingInfo> info = std::nullopt);
    // Registers a row of the settings table: its default, type, secret flag, words and help.
    static void define(const SettingRow& row);
    // The override of name, else its default; "" with an error line for a name nobody defined or set.
    static std::string get(const std::string& name);
    // The value of the table's setting key as its type (a List as its trimmed, non-empty
    // items); the table's default when the value does not read as that type.
    static std::string get(SettingKey<std::string> key);
    static std::int64_t get(SettingKey<std::int64_t> key);
    static double get(SettingKey<double> key);
    static bool get(SettingKey<bool> key);
    static std::vector<std::string> get(SettingKey<std::vector<std::string>> key);
    // Overrides name for this run. Names are letters, digits and "_"; false
    // (and an error line) for any other or for a value not of the setting's type,
    // and a warning when the name is not defined.
    static bool set(const std::string& name, const std::string& value);
    // True when name has an override for this run.
    static bool overridden(const std::string& name);
    // Overrides name with a value the game made itself (the codes of its own leaderboard):
    // as set(), without a log line and without checking the value.
    static void setMade(const std::string& name, const std::string& value);
    // Why value does not fit the type of setting name; "" when it does (or name has no type).
    // Never quotes the value of a secret.
    static std::string valueProblem(const std::string& name, const std::string& value);
    // True when name has a default or an override.
    static bool known(const std::string& name);
    // What is known of name beyond its value; none for a name defined without it.
    static std::optional<SettingInfo> info(const std::string& name);
    // Every defined or overridden name, sorted.
    static std::vector<std::string> names();
    // Drops every override, back to the compiled-in defaults (tests).
    static void clearOverrides();
};
