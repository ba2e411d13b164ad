/*
 * Produces command lines that try the headless driver's parsing and name lookup with bad input.
 * next() builds a line either from scratch or by damaging a real command, then passes it through
 * acceptable(), and draws again until one is accepted. Every random choice goes through below(n),
 * which is used as a number from 0 to n - 1. Lines may hold any byte but a newline, including zero
 * bytes and broken UTF-8.
 */
#include "e2e/CommandMutator.h"

#include <array>
#include <string_view>
#include <variant>

#include "platform/headless/DriverCommands.h"

namespace e2e {

namespace {

constexpr std::size_t kMegabyte = 1 << 20;
// Limits both frame requests and, through a conversion in acceptable(), steps given in seconds.
constexpr std::int64_t kMostFrames = 2000;

// The array size has to follow the list: a number larger than the entries would add empty commands
// without a compile error.
constexpr std::array<std::string_view, 26> kCommands{
    "frames 1",
    "frames 12",
    "step 0.05",
    "step 0.2",
    "fps 30",
    "fps 1000",
    "press",
    "release",
    "tap",
    "key Space",
    "click buttonPlay",
    "click buttonSound",
    "click buttonLeaderboard",
    "click buttonRate",
    "click buttonMore",
    "click Canvas/HomeScreen/buttonPlay",
    "input nameField Ana",
    "input x y z",
    "state",
    "tree",
    "store",
    "online",
    "offline",
    "frames 0",
    "click gameOverRestart",
    "click buttonClose",
};

// Byte sequences that are not UTF-8: a lone continuation byte, a cut-off lead byte,
// an overlong slash, a surrogate half, bytes UTF-8 never uses.
constexpr std::array<std::string_view, 6> kBrokenUtf8{"\x80",         "\xc3",     "\xc0\xaf",
                                                      "\xed\xa0\x80", "\xff\xfe", "\xf8\x88\x80\x80\x80"};

}  // namespace

std::string CommandMutator::next() {
    for (;;) {
        std::string line;
        // Cases 0 to 3 get one line in ten each; the remaining six in ten are edited real
        // commands.
        switch (below(10)) {
            case 0:
                line = randomBytes(1 + below(64));
                break;
            case 1:
                line = std::string(kCommands[below(kCommands.size())].substr(0, 6)) + hugeNumber();
                // Keeps at most six characters and appends the number directly: "step 0.05" with
                // "1e309" becomes "step 01e309". Shorter commands such as "tap" are kept whole.
                break;
            case 2:
                line = "click " + oddName();
                break;
            case 3:
                line = "input " + oddName() + " " + randomBytes(below(200));
                break;
            default:
                line = mutate(base());
                break;
        }
        // About one line in 400 grows by a megabyte of a single repeated byte.
        if (below(400) == 0) line += std::string(kMegabyte, "ax/\xff"[below(4)]);
        // A newline would split the line into two commands, and the second would not have been
        // judged on its own. This has to come before acceptable(), so that the line checked is the
        // line returned.
        for (char& c : line)
            if (c == '\n') c = ' ';
        if (acceptable(line)) return line;
    }
}

std::string CommandMutator::base() { return std::string(kCommands[below(kCommands.size())]); }

std::string CommandMutator::mutate(std::string line) {
    // Zero to three edits, so about a quarter of the lines come back unchanged.
    const std::size_t edits = below(4);
    for (std::size_t i = 0; i < edits; ++i) {
        // The position may be one past the end, which lets insertions append; overwriting and
        // erasing skip that position, and so also an empty line.
        const std::size_t at = below(line.size() + 1);
        switch (below(7)) {
            case 0:
                if (at < line.size()) line[at] = static_cast<char>(below(256));
                break;
            case 1:
                line.insert(at, 1, '\0');
                break;
            case 2:
                line.insert(at, kBrokenUtf8[below(kBrokenUtf8.size())]);
                break;
            case 3:
                line.insert(at, " ");
                break;
            case 4:
                if (at < line.size()) line.erase(at, 1);
                break;
            case 5:
                line += '\r';
                break;
            case 6:
                // Repeats the start of the line: "tap" at position 2 becomes "tatap". At position
                // 0 nothing changes.
                line.insert(at, line.substr(0, at));
                break;
        }
    }
    return line;
}

std::string CommandMutator::hugeNumber() {
    static constexpr std::array<std::string_view, 14> kNumbers{
        "9223372036854775807",
        "9223372036854775808",
        "-9223372036854775809",
        "18446744073709551616",
        "1e308",
        "1e309",
        "-0",
        "nan",
        "inf",
        "0x10",
        "+5",
        "1.7976931348623157e308",
        "4.9e-324",
        "00000000000000000000000000000000000001",
    };
    // A third of the results are one digit repeated up to 400 times, which can exceed even the
    // range of a double.
    if (below(3) == 0) return std::string(1 + below(400), static_cast<char>('0' + below(10)));
    return std::string(kNumbers[below(kNumbers.size())]);
}

std::string CommandMutator::oddName() {
    static constexpr std::array<std::string_view, 12> kNames{
        "/",
        "//",
        "../..",
        "Canvas/",
        "/Canvas",
        "Canvas//HomeScreen",
        "a/b/c/d/e/f/g",
        "\xe2\x80\x8b",
        "buttonPlay ",
        " buttonPlay",
        "%s%s%n",
        "\xf0\x9f\x8d\xb9",
    };
    // Half the names come from the table, a quarter are runs of up to 70000 slashes and a quarter
    // are random bytes.
    switch (below(4)) {
        case 0:
            return std::string(1 + below(70'000), '/');
        case 1:
            return randomBytes(1 + below(32));
        default:
            return std::string(kNames[below(kNames.size())]);
    }
}

std::string CommandMutator::randomBytes(std::size_t n) {
    std::string s(n, '\0');
    for (char& c : s) c = static_cast<char>(below(256));
    return s;
}

// Keeps out what would end the session or leave it for long: quit, the back key (it
// quits on the home screen), screenshots (they write wherever the name points) and
// valid requests for many frames.
bool CommandMutator::acceptable(const std::string& line) const {
    // Using the driver's own parser judges a line by what it would do, however it was edited.
    auto parsed = headless::parseCommand(line);
    const auto* c = std::get_if<headless::DriverCommand>(&parsed);
    // A line that does not parse as a command is welcome, since malformed input is part of the
    // test.
    if (!c) return true;
    using headless::CommandKind;
    switch (c->kind) {
        case CommandKind::Quit:
        case CommandKind::Screenshot:
            return false;
        case CommandKind::Key:
            return c->key != engine::Key::Escape && c->key != engine::Key::Backspace;
        case CommandKind::Frames:
            return c->count <= kMostFrames;
        case CommandKind::Step:
            // Counts a second as 1000 frames, so 2 s passes and 2.1 s does not. Infinity and NaN
            // fail the comparison and are rejected too.
            return c->seconds * 1000 <= static_cast<double>(kMostFrames);
        default:
            return true;
    }
}

}  // namespace e2e
