#pragma once

#include <string>
#include <vector>

// Build-time settings (store ids, ad units, service hosts ...) by name. Each
// name has a default compiled in; `tepora --set NAME=VALUE` overrides it for
// the run (main calls set() for each). Main thread only.
//
// Registering a setting of your own, in your .cpp:
//     namespace { const AppSetting kHost{"LEADERBOARD_HOST", "http://127.0.0.1:8080"}; }
//     ... kHost.value() ...
// or AppSettings::define(name, default) before the first get(). Values are
// never written to the log. A secret (write code, key) is defined with
// AppSetting::Secret: its default and every override are also registered with
// engine::Secrets, so that no log line ever carries them, not even inside a URL.
class AppSettings {
public:
    // Registers name with its default; a second define of the same name keeps
    // the first default. An override set before the define stays in force.
    static void define(const std::string& name, const std::string& defaultValue);
    // As define, and marks name as a secret: its values are masked in every log line.
    static void defineSecret(const std::string& name, const std::string& defaultValue);
    // The override of name, else its default; "" with an error line for a name nobody defined or set.
    static std::string get(const std::string& name);
    // Overrides name for this run. Names are letters, digits and "_"; false
    // (and an error line) for any other, and a warning when the name is not defined.
    static bool set(const std::string& name, const std::string& value);
    // True when name has a default or an override.
    static bool known(const std::string& name);
    // Every defined or overridden name, sorted.
    static std::vector<std::string> names();
    // Drops every override, back to the compiled-in defaults (tests).
    static void clearOverrides();
};

// One build-time setting, defined when the program starts.
class AppSetting {
public:
    // Whether the value must be kept out of every log line.
    enum Kind { Plain, Secret };

    AppSetting(std::string name, const std::string& defaultValue, Kind kind = Plain);
    // The setting's value now (override or default).
    std::string value() const { return AppSettings::get(name_); }
    const std::string& name() const { return name_; }

private:
    std::string name_;
};
