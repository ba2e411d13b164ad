/*
 * Turns one line of text into a DriverCommand or an error text, without running anything.
 * parseCommand splits off the first word and looks it up among the commands without arguments;
 * other words go to a helper that checks the rest of the line and fills in the fields its kind
 * uses.
 */
#include "platform/headless/DriverCommands.h"

#include <charconv>
#include <map>

#include "engine/base/DecimalText.h"

namespace headless {

namespace {

using Result = std::variant<DriverCommand, std::string>;

// The command word and the rest of the line after its single space.
struct Split {
    std::string_view word;
    std::string_view rest;
    // Tells "quit" from "quit " with a trailing space: rest is empty in both, but the second is
    // refused as having an argument.
    bool hasRest = false;
};

Split splitFirst(std::string_view line) {
    auto sp = line.find(' ');
    if (sp == std::string_view::npos) return {line, {}, false};
    return {line.substr(0, sp), line.substr(sp + 1), true};
}

// The whole text must be a number: "12x", " 12" and "+12" all fail, as does a value too large for
// 64 bits.
bool parseInt(std::string_view s, std::int64_t& out) {
    if (s.empty()) return false;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

bool parseSeconds(std::string_view s, double& out) {
    const auto seconds = engine::parseDouble(s);
    if (seconds) out = *seconds;
    return seconds.has_value();
}

std::string usage(std::string_view word, const char* args) {
    return std::string("usage: ") + std::string(word) + " " + args;
}

Result withCount(CommandKind kind, const Split& s) {
    DriverCommand c;
    c.kind = kind;
    if (!parseInt(s.rest, c.count)) return usage(s.word, "N (a whole number)");
    // The range is checked here so that the driver can use the count as it is; the fps limit also
    // keeps its later cast to int exact.
    if (kind == CommandKind::Frames && (c.count < 0 || c.count > kMaxFramesPerCommand))
        return "frames: N must be 0 to " + std::to_string(kMaxFramesPerCommand);
    if (kind == CommandKind::Fps && (c.count < 1 || c.count > 1000)) return "fps: N must be 1 to 1000";
    return c;
}

Result step(const Split& s) {
    DriverCommand c;
    c.kind = CommandKind::Step;
    if (!parseSeconds(s.rest, c.seconds) || c.seconds < 0) return usage(s.word, "S (seconds, 0 or more)");
    return c;
}

Result key(const Split& s) {
    DriverCommand c;
    c.kind = CommandKind::Key;
    // Enter is the browser's name for Return.
    const std::string name = s.rest == "Enter" ? "Return" : std::string(s.rest);
    if (!engine::parseKey(name, c.key))
        return "key: unknown key name '" + std::string(s.rest) + "' (Escape, Backspace, Space, Return or Enter, Up, Down)";
    return c;
}

// Takes the whole rest of the line, so names may contain spaces: "click Play Button" looks for
// "Play Button".
Result named(CommandKind kind, const Split& s, const char* what) {
    if (s.rest.empty()) return usage(s.word, what);
    DriverCommand c;
    c.kind = kind;
    c.name = std::string(s.rest);
    return c;
}

Result input(const Split& s) {
    // A second split separates name and text, so this name cannot contain a space. "input Field a
    // b" gives the name "Field" and the text "a b"; "input Field" gives an empty text, which is
    // allowed.
    Split field = splitFirst(s.rest);
    if (field.word.empty()) return usage(s.word, "NAME TEXT");
    DriverCommand c;
    c.kind = CommandKind::Input;
    c.name = std::string(field.word);
    c.text = std::string(field.rest);
    return c;
}

// The keys view string literals, which live as long as the program, so the static map never
// dangles.
const std::map<std::string_view, CommandKind, std::less<>>& bareCommands() {
    static const std::map<std::string_view, CommandKind, std::less<>> m{
        {"press", CommandKind::Press},   {"release", CommandKind::Release}, {"tap", CommandKind::Tap},
        {"state", CommandKind::State},   {"tree", CommandKind::Tree},       {"store", CommandKind::Store},
        {"online", CommandKind::Online}, {"offline", CommandKind::Offline}, {"quit", CommandKind::Quit},
    };
    return m;
}

}  // namespace

std::variant<DriverCommand, std::string> parseCommand(std::string_view line) {
    // Lines with CRLF endings keep their carriage return after getline, and it would otherwise
    // become part of the last word.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty()) return std::string("empty command");
    Split s = splitFirst(line);
    if (auto it = bareCommands().find(s.word); it != bareCommands().end()) {
        if (s.hasRest) return std::string(s.word) + " takes no arguments";
        DriverCommand c;
        c.kind = it->second;
        return c;
    }
    if (s.word == "frames") return withCount(CommandKind::Frames, s);
    if (s.word == "fps") return withCount(CommandKind::Fps, s);
    if (s.word == "step") return step(s);
    if (s.word == "key") return key(s);
    if (s.word == "click") return named(CommandKind::Click, s, "NAME");
    if (s.word == "input") return input(s);
    if (s.word == "screenshot") return named(CommandKind::Screenshot, s, "FILE");
    return "unknown command '" + std::string(s.word) + "'";
}

}  // namespace headless
