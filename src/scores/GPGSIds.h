#pragma once

#include <string>

// Identifiers issued by the game-services platform.
struct GPGSIds {
    // The high-score leaderboard (setting GPGS_LEADERBOARD_HIGH_SCORE, 18 letters and digits).
    static std::string leaderboard_high_score();
};
