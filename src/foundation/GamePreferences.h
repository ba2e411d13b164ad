#pragma once

// Typed access to the "sound" setting of the running engine's store.
class GamePreferences {
public:
    // True when "sound" (default 1) holds 1; true as well when no engine runs.
    static bool SoundOn();
    // Stores 1 for true, 0 for false under "sound".
    static void SetSoundOn(bool on);
};
