/*
 * Turns a raw request target into an add request, a pipe request or a BadRequest with its status
 * and reason. The length limit is checked first, then the target is split at '?' and '/' while
 * still escaped, so a %2F in a name stays inside its segment. Only the name is percent-decoded;
 * code, score and count are taken as sent. The functions share no state.
 */
#include "scoreserver/ScoreRequest.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <optional>
#include <vector>

namespace scoreserver {

namespace {

// Keeps empty segments, since callers go by position and count: "/lb/x/pipe/5" gives "", "lb",
// "x", "pipe", "5", and a trailing slash would add a sixth, empty part. The parts are views into
// path.
std::vector<std::string_view> splitPath(std::string_view path) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        auto slash = path.find('/', start);
        parts.push_back(path.substr(start, slash == std::string_view::npos ? slash : slash - start));
        if (slash == std::string_view::npos) return parts;
        start = slash + 1;
    }
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Nothing left after from counts as a failure, so "" and a lone "-" are refused.
bool allDigits(std::string_view s, std::size_t from = 0) {
    if (s.size() <= from) return false;
    for (std::size_t i = from; i < s.size(); ++i)
        if (s[i] < '0' || s[i] > '9') return false;
    return true;
}

// A signed 32-bit decimal: an optional '-' then digits, nothing else.
bool parseScore(std::string_view s, std::int32_t& out) {
    if (!allDigits(s, s.starts_with('-') ? 1 : 0)) return false;
    // The form is settled by now, so this catches the range: -2147483648 passes, 2147483648 does
    // not.
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

// Digits only; anything above limit (however long) reads as limit.
bool parseCount(std::string_view s, int limit, int& out) {
    if (!allDigits(s)) return false;
    long long value = 0;
    for (char c : s) {
        value = value * 10 + (c - '0');
        // Stopping here keeps value from overflowing on long input: with limit 100, "99999" stops
        // at 999 and reads as 100.
        if (value > limit) break;
    }
    out = static_cast<int>(value > limit ? limit : value);
    return true;
}

ScoreRequest parseAdd(std::string_view code, std::string_view rawName, std::string_view rawScore,
                      const RequestLimits& limits) {
    AddRequest add;
    add.code = std::string(code);
    // The game sends a space as "+" and a "+" as "%2b", as forms do: "+" is a space here.
    std::string plusAsSpace(rawName);
    // Must come before decoding, or the '+' made from "%2b" would turn into a space too: "a+b%2bc"
    // becomes "a b+c".
    std::replace(plusAsSpace.begin(), plusAsSpace.end(), '+', ' ');
    std::string name;
    if (!percentDecode(plusAsSpace, name)) return BadRequest{400, "name has a broken %-escape"};
    // Counts decoded bytes, so "%41" is one.
    if (name.size() > limits.maxNameBytes)
        return BadRequest{400, "name is longer than " + std::to_string(limits.maxNameBytes) + " bytes"};
    add.name = replyableName(std::move(name));
    if (!parseScore(rawScore, add.score)) return BadRequest{400, "score is not a signed 32-bit decimal integer"};
    return add;
}

ScoreRequest parsePipe(std::string_view code, std::string_view rawCount, const RequestLimits& limits) {
    PipeRequest pipe;
    pipe.code = std::string(code);
    if (!parseCount(rawCount, limits.maxRows, pipe.count)) return BadRequest{400, "row count is not a number"};
    return pipe;
}

// The raw value of the first key=value pair of query named key; nullopt when there is none.
std::optional<std::string_view> queryValue(std::string_view query, std::string_view key) {
    while (!query.empty()) {
        auto amp = query.find('&');
        std::string_view pair = query.substr(0, amp);
        // The size test makes pair[key.size()] valid. For key "name", both "name" and "names=x"
        // are passed over, while "name=" yields an empty value.
        if (pair.size() > key.size() && pair.starts_with(key) && pair[key.size()] == '=')
            return pair.substr(key.size() + 1);
        if (amp == std::string_view::npos) break;
        query.remove_prefix(amp + 1);
    }
    return std::nullopt;
}

}  // namespace

bool percentDecode(std::string_view text, std::string& out) {
    out.clear();
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        // Both hex digits must be there: "%4" at the end fails. On failure out keeps what was
        // decoded so far.
        if (i + 2 >= text.size()) return false;
        int hi = hexValue(text[i + 1]), lo = hexValue(text[i + 2]);
        if (hi < 0 || lo < 0) return false;
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
    }
    return true;
}

std::string replyableName(std::string name) {
    for (char& c : name) {
        // Where char is signed, UTF-8 bytes from 0x80 up would be negative and fall under the 0x20
        // test, hence the cast.
        auto b = static_cast<unsigned char>(c);
        // '|' and line feed are the separators of the list reply, so a name holding them would
        // break its row. One byte replaces one byte, so the length checked before still holds.
        if (b < 0x20 || b == 0x7F || c == '|') c = '_';
    }
    return name;
}

ScoreRequest parseScoreRequest(std::string_view target, const RequestLimits& limits) {
    if (target.size() > limits.maxTargetBytes)
        return BadRequest{414, "request target is longer than " + std::to_string(limits.maxTargetBytes) + " bytes"};
    const auto mark = target.find('?');
    std::string_view path = target.substr(0, mark);
    std::string_view query = mark == std::string_view::npos ? std::string_view() : target.substr(mark + 1);
    auto parts = splitPath(path);
    // parts[0] is the empty text before the leading slash.
    if (parts.size() < 5 || !parts[0].empty() || parts[1] != "lb") return BadRequest{400, "not a leaderboard path"};
    if (parts[3] == "add" && parts.size() == 6) return parseAdd(parts[2], parts[4], parts[5], limits);
    // A browser drops a path segment of "." or ".." (and of their %2e spellings) by the URL
    // rules, so the page sends such a name in the query instead.
    if (parts[3] == "add" && parts.size() == 5)
        if (auto name = queryValue(query, "name")) return parseAdd(parts[2], *name, parts[4], limits);
    // A query is ignored here.
    if (parts[3] == "pipe" && parts.size() == 5) return parsePipe(parts[2], parts[4], limits);
    return BadRequest{400, "expected /lb/CODE/add/NAME/SCORE, /lb/CODE/add/SCORE?name=NAME or /lb/CODE/pipe/N"};
}

}  // namespace scoreserver
