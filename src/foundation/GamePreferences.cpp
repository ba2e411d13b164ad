/*
 * Looks up the current engine on each call, so both work without one: reading gives true, while
 * storing logs an error and drops the value.
 */
#include "foundation/GamePreferences.h"

#include "engine/Engine.h"
#include "engine/base/Log.h"
#include "foundation/StoreKeys.h"

bool GamePreferences::SoundOn() {
    engine::Engine* eng = engine::Engine::current();
    if (!eng) return true;  // the stored default
    // A stored number other than 1 reads as off.
    return eng->store().getInt(StoreKeys::sound, 1) == 1;
}

void GamePreferences::SetSoundOn(bool on) {
    engine::Engine* eng = engine::Engine::current();
    if (!eng) {
        engine::Log::error("GamePreferences: no engine, sound setting not stored");
        return;
    }
    eng->store().setInt(StoreKeys::sound, on ? 1 : 0);
}
