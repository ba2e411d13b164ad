#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace scoreserver {

// One leaderboard: anyone with the public code reads it, the private code writes to it.
struct Board {
    std::string publicCode;
    std::string privateCode;
    bool browser = false;  // pages of other origins may read and write it (CORS); else only its own page
};

// Parses "PUBLIC:PRIVATE"; nullopt when either half is missing or not a valid code.
std::optional<Board> parseBoard(std::string_view text);

// True for 1 to 128 characters of letters, digits, '-' and '_' (safe in a URL path unescaped).
bool validCode(std::string_view code);

// Why a set of boards cannot be served (none, a code used twice, public equal to private); "" when fine.
std::string boardsProblem(const std::vector<Board>& boards);

// The boards one service answers for, looked up by the code a request carries.
class BoardList {
public:
    explicit BoardList(std::vector<Board> boards) : boards_(std::move(boards)) {}

    // The board whose public code is code; null when none.
    const Board* byPublicCode(std::string_view code) const;
    // The board whose private code is code; null when none. Compares every board in
    // constant time per code, so the answer time does not hint at a write code.
    const Board* byPrivateCode(std::string_view code) const;
    // The board whose public or private code is code; null when none.
    const Board* byEitherCode(std::string_view code) const;
    // Every board, in the order given.
    const std::vector<Board>& all() const { return boards_; }

private:
    std::vector<Board> boards_;
};

}  // namespace scoreserver
