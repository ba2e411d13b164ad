#pragma once

#include <optional>
#include <string>
#include <vector>

// What kind of value a build-time setting holds.
enum class SettingType {
    Text,     // any text
    Integer,  // a whole number
    Seconds,  // a duration: a number, 0 or more
    Flag,     // 1/0, true/false, yes/no, on/off
    List,     // comma-separated items
};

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
// game's settings are one table in src/app/, registered at start-up; any layer
// reads a value by its name. `tepora --set NAME=VALUE` overrides one for the
// run (main calls set() for each). Main thread only.
//
// A setting of your own can also be defined where it is used:
//     namespace { const AppSetting kHost{"LEADERBOARD_HOST", "http://127.0.0.1:8080"}; }
//     ... kHost.value() ...
// Values are never written to the log here, and the values of secret settings
// are masked in every log line (engine::Log::addSecret).
class AppSettings {
public:
    // Registers name with its default; a second define of the same name keeps
    // the first default, and takes info only when the name had none yet. An
    // override set before the define stays in force.
    static void define(const std::string& name, const std::string& defaultValue,
                       std::optional<SettingInfo> info = std::nullopt);
    // The override of name, else its default; "" with an error line for a name nobody defined or set.
    static std::string get(const std::string& name);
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

// One build-time setting, defined when the program starts.
class AppSetting {
public:
    AppSetting(std::string name, const std::string& defaultValue);
    // The setting's value now (override or default).
    std::string value() const { return AppSettings::get(name_); }
    const std::string& name() const { return name_; }

private:
    std::string name_;
};
