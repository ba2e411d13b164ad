#pragma once

#include <string_view>

// Every key the game keeps in the engine's settings store.
namespace StoreKeys {
// Integer: highest level number reached.
inline constexpr const char* HighestLevelReached = "HighestLevelReached";
// Integer: best score.
inline constexpr const char* HighestScoreReached = "HighestScoreReached";
// Integer flag: 1 = a post of the best score to the platform leaderboard is pending.
inline constexpr const char* PostLater = "PostLater";
// Integer: the home screen's sound switch, 1 on / 0 off; its presence marks a later start.
inline constexpr const char* soundState = "soundState";
// Integer: 1 = sounds play (GamePreferences::SoundOn), default 1.
inline constexpr const char* sound = "sound";
// Text: the player's name on the web leaderboard.
inline constexpr const char* PLAYER_NAME = "PLAYER_NAME";
// Integer flag: 0 = the promotion pop-up has never been considered.
inline constexpr const char* FirstTime = "FirstTime";
// Integer: local minute of the day (0..1439) the promotion picture was last shown.
inline constexpr const char* LastShow = "LastShow";
// Text: checksum of the cached promotion configuration file (key = its file name).
inline constexpr const char* pconfig = "pconfig.json";
// Text: checksum of the cached promotion-block configuration file (key = its file name).
inline constexpr const char* pconfigIcon = "pconfigIcon.json";

// True for the keys that hold the player's records (highest level, best score): they
// only ever grow, also when several copies of the game share one storage.
inline bool isRecord(std::string_view key) { return key == HighestLevelReached || key == HighestScoreReached; }
}  // namespace StoreKeys
