#pragma once

#include <string>

// The build-time settings of the web leaderboard (override for one run with
// --set webURL=... , --set publicCode=... , --set privateCode=...).
namespace WebLeaderboardSettings {

// Base address of every request: scheme and host followed by "/lb/" [webURL].
// Empty by default: the game then has no leaderboard service and requests fail.
std::string webURL();
// Read code of the board, 24 lowercase hexadecimal characters [publicCode].
std::string publicCode();
// Write code of the board: letters, digits, '-' and '_' [privateCode]; a
// secret, masked in every log line.
std::string privateCode();

}  // namespace WebLeaderboardSettings
