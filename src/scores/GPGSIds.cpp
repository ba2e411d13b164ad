/*
 * Fetches the leaderboard's identifier from ServiceSettings at each call.
 */
#include "scores/GPGSIds.h"

#include "services/ServiceSettings.h"

std::string GPGSIds::leaderboard_high_score() { return ServiceSettings::leaderboardHighScore(); }
