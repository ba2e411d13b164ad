#pragma once

#include <span>

#include "foundation/AppSettings.h"

namespace app {

// One build-time setting of the game: its name, default, type, whether it is
// a secret, the words it allows (comma-separated, "" = any) and a line of help.
struct BuildSetting {
    const char* name;
    const char* defaultValue;
    SettingType type;
    bool secret;
    const char* allowed;
    const char* help;
};

// Every build-time setting of the game, the one place that gives their
// defaults; `--set` and `--help` read it. Placeholder values of the stated
// forms: release builds pass their own with --set.
std::span<const BuildSetting> buildSettings();

// Defines every setting of the table with AppSettings, so that every layer can
// read them by name. Called at start-up (and by every test program); repeated calls do nothing new.
void registerBuildSettings();

// Makes the simulated ad networks and the demo promotion list this run's defaults (the headless
// game, which tests and bots drive); a later --set still overrides them.
void useDemoServices();

}  // namespace app
