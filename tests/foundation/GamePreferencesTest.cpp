/*
 * Checks that the sound preference goes through the engine's settings store: it is on when nothing
 * is stored, is written as 1 or 0, and survives a restart over the same data folder.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "foundation/GamePreferences.h"
#include "foundation/StoreKeys.h"

using GamePreferencesTest = EngineFixture;

TEST_F(GamePreferencesTest, SoundIsOnByDefaultAndStoredAcrossRuns) {
    EXPECT_TRUE(GamePreferences::SoundOn());
    EXPECT_FALSE(eng->store().hasKey("sound")) << "reading does not write";

    GamePreferences::SetSoundOn(false);
    // The fallback of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(eng->store().getInt("sound", -1), 0);
    restart();
    EXPECT_FALSE(GamePreferences::SoundOn());

    GamePreferences::SetSoundOn(true);
    EXPECT_EQ(eng->store().getInt("sound", -1), 1);
    EXPECT_TRUE(GamePreferences::SoundOn());
}

TEST_F(GamePreferencesTest, OnlyTheValueOneMeansOn) {
    // The comparison is with exactly 1, so 2 and -1 count as off too.
    for (int stored : {0, 2, -1}) {
        eng->store().setInt(StoreKeys::sound, stored);
        EXPECT_FALSE(GamePreferences::SoundOn()) << stored;
    }
    eng->store().setString(StoreKeys::sound, "1");  // a text under the key reads as the default
    EXPECT_TRUE(GamePreferences::SoundOn());
}
