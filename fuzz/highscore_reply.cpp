// Any bytes as the leaderboard's download reply: the reader must never crash, and a
// list it accepts must be one the game can show and write back: names without a line
// break or bar, scores that print and read back as the same 32-bit number.
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "scores/HighScores.h"
#include "scores/HighscoreReply.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view reply(reinterpret_cast<const char*>(data), size);
    const auto rows = parseHighscoreReply(reply, HighScores::kMaxRows);
    if (!rows) return 0;
    fuzzCheck(rows->size() <= HighScores::kMaxRows, "more rows than one reply may give");
    fuzzCheck(rows->size() <= size / 2, "more rows than name|score lines fit in the reply");
    std::string written;
    for (const Highscore& row : *rows) {
        fuzzCheck(row.username.find('\n') == std::string::npos, "a line break in a name");
        fuzzCheck(row.username.find('|') == std::string::npos, "a bar in a name");
        written += row.username + "|" + std::to_string(row.score) + "\n";
    }
    const auto again = parseHighscoreReply(written, HighScores::kMaxRows);
    fuzzCheck(again.has_value(), "the accepted rows, written back, are refused");
    fuzzCheck(*again == *rows, "the accepted rows, written back, read differently");
    return 0;
}
