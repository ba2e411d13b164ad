#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "scores/Highscore.h"

// Reads the leaderboard's download reply, one name|score line per row (empty
// lines skipped, fields after the score ignored, no LF in a name). None, with an
// error line, at the first line that is not name|score: a half-read list is
// worse than the old one.
std::optional<std::vector<Highscore>> parseHighscoreReply(std::string_view reply);
