#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "scores/Highscore.h"

// Reads the leaderboard's download reply, one name|score line per row (empty
// lines skipped, fields after the score ignored, no LF in a name). None, with an
// error line, at the first line that is not name|score: a half-read list is
// worse than the old one. Only the first maxRows rows are read; the lines after
// them are counted, left unread, and a warning tells how many were left out.
std::optional<std::vector<Highscore>> parseHighscoreReply(std::string_view reply, std::size_t maxRows);
