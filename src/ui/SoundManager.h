#pragma once

#include <map>
#include <string>

#include "foundation/SingletonOrvex.h"

namespace engine {
class SoundSource;
}

// Plays sounds by name: one object whose direct children each carry a SoundSource,
// keyed by the child's name. Sounds play only while GamePreferences::SoundOn() is on.
class SoundManager : public SingletonOrvex<SoundManager> {
public:
    static inline const std::string SOUND_Button = "Button";
    static inline const std::string SOUND_Deal = "Deal";
    static inline const std::string SOUND_Drop = "Drop";
    static inline const std::string SOUND_DropFail = "DropFail";
    static inline const std::string SOUND_MoveToAce = "MoveToACE";
    static inline const std::string SOUND_Win = "Win";

    // Keep the manager's object alive across scene loads.
    bool dontDestroy = true;

    // Starts (play true) or stops the named sound; loop sets whether it repeats.
    static void PlaySound(const std::string& soundName, bool play, bool loop);

    std::string typeName() const override { return "SoundManager"; }

protected:
    // Builds the name map from the children and keeps the object across loads if asked.
    void InitOnAwake() override;

private:
    // Does the work of PlaySound on this manager.
    void playSound(const std::string& soundKey, bool play, bool loop);

    std::map<std::string, engine::SoundSource*> audioDic;
};
