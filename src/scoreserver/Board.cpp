#include "scoreserver/Board.h"

#include <algorithm>
#include <set>

namespace scoreserver {

namespace {

constexpr std::size_t kMaxCodeLength = 128;

// Equal lengths and bytes, without stopping at the first difference.
bool sameSecret(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // Collects every differing bit, so it stays 0 only when all bytes match: "ab" against "ac"
    // leaves 0x01.
    unsigned char diff = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

}  // namespace

bool validCode(std::string_view code) {
    if (code.empty() || code.size() > kMaxCodeLength) return false;
    return std::all_of(code.begin(), code.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    });
}

std::optional<Board> parseBoard(std::string_view text) {
    // Splits at the first colon. A second one lands in the private half, where validCode refuses
    // it, so "a:b:c" gives nullopt.
    auto colon = text.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    Board board{std::string(text.substr(0, colon)), std::string(text.substr(colon + 1))};
    if (!validCode(board.publicCode) || !validCode(board.privateCode)) return std::nullopt;
    return board;
}

std::string boardsProblem(const std::vector<Board>& boards) {
    if (boards.empty()) return "no board given (--board PUBLIC:PRIVATE)";
    std::set<std::string> seen;
    for (const Board& b : boards) {
        if (!validCode(b.publicCode) || !validCode(b.privateCode))
            return "a board code is not 1 to 128 letters, digits, '-' or '_'";
        if (b.publicCode == b.privateCode) return "a board's public and private codes are the same";
        // Public and private codes go into one set, so a board's private code cannot be another
        // board's public code either.
        if (!seen.insert(b.publicCode).second || !seen.insert(b.privateCode).second)
            return "a code is used by two boards";
    }
    return "";
}

// The result points into boards_, so it must not outlive the list.
const Board* BoardList::byPublicCode(std::string_view code) const {
    for (const Board& b : boards_)
        if (b.publicCode == code) return &b;
    return nullptr;
}

const Board* BoardList::byPrivateCode(std::string_view code) const {
    const Board* found = nullptr;
    for (const Board& b : boards_)
        if (sameSecret(b.privateCode, code)) found = &b;
    return found;
}

const Board* BoardList::byEitherCode(std::string_view code) const {
    const Board* board = byPublicCode(code);
    return board ? board : byPrivateCode(code);
}

}  // namespace scoreserver
