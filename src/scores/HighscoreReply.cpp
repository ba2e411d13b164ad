#include "scores/HighscoreReply.h"

#include <cstdint>
#include <string>

#include "engine/base/Log.h"

namespace {

// The range from tab to carriage return also covers the '\r' left by CRLF line ends, which
// parseScore then trims off the score.
bool isSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// A signed 32-bit decimal number with optional white space around it and an optional sign.
std::optional<int> parseScore(std::string_view field) {
    while (!field.empty() && isSpace(field.front())) field.remove_prefix(1);
    while (!field.empty() && isSpace(field.back())) field.remove_suffix(1);
    bool negative = false;
    if (!field.empty() && (field.front() == '+' || field.front() == '-')) {
        negative = field.front() == '-';
        field.remove_prefix(1);
    }
    // Without this, a blank field or a lone sign would read as 0.
    if (field.empty()) return std::nullopt;
    std::int64_t value = 0;
    for (char c : field) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        // One more than INT32_MAX is let through because 2147483648 is valid after a minus.
        // Testing at each digit keeps a long number from overflowing the 64-bit value.
        if (value > std::int64_t{INT32_MAX} + 1) return std::nullopt;
    }
    if (negative) value = -value;
    // Refuses 2147483648 when it had no minus.
    if (value > INT32_MAX || value < INT32_MIN) return std::nullopt;
    return static_cast<int>(value);
}

// A name|score line; further fields are ignored.
std::optional<Highscore> parseRow(std::string_view line) {
    auto bar = line.find('|');
    if (bar == std::string_view::npos) return std::nullopt;
    std::string_view rest = line.substr(bar + 1);
    // For "Ann|120|7" the rest is "120|7" and the field "120"; without a second bar, find gives
    // npos and the whole rest is taken.
    auto score = parseScore(rest.substr(0, rest.find('|')));
    if (!score) return std::nullopt;
    return Highscore(std::string(line.substr(0, bar)), *score);
}

// The lines of text that hold something.
std::size_t countNonEmptyLines(std::string_view text) {
    std::size_t count = 0;
    bool inLine = false;
    for (char c : text) {
        if (c == '\n') {
            inLine = false;
        } else if (!inLine) {
            inLine = true;
            ++count;
        }
    }
    return count;
}

}  // namespace

std::optional<std::vector<Highscore>> parseHighscoreReply(std::string_view reply, std::size_t maxRows) {
    std::vector<Highscore> rows;
    std::string_view rest = reply;
    int lineNo = 0;
    while (!rest.empty() && rows.size() < maxRows) {
        auto lf = rest.find('\n');
        std::string_view line = rest.substr(0, lf);
        rest = lf == std::string_view::npos ? std::string_view{} : rest.substr(lf + 1);
        ++lineNo;
        if (line.empty()) continue;
        engine::Log::info("=== " + std::string(line));
        auto row = parseRow(line);
        if (!row) {
            // A half-read list is worse than the old one: keep that and call no one.
            engine::Log::error("Leaderboard reply line " + std::to_string(lineNo) +
                               " is not name|score; the reply is ignored");
            return std::nullopt;
        }
        rows.push_back(std::move(*row));
    }
    if (const std::size_t left = countNonEmptyLines(rest); left > 0)
        engine::Log::warning("Leaderboard reply: kept the first " + std::to_string(maxRows) + " rows, " +
                             std::to_string(left) + " more left out");
    return rows;
}
