#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "engine/input/Input.h"

namespace headless {

// The commands of the headless driver, one per input line.
enum class CommandKind {
    Frames, Step, Fps, Press, Release, Tap, Key, Click, Input,
    State, Tree, Store, Screenshot, Online, Offline, Quit
};

// One parsed command line; only the fields of its kind are set.
struct DriverCommand {
    CommandKind kind = CommandKind::State;
    std::int64_t count = 0;        // frames N, fps N
    double seconds = 0;            // step S
    engine::Key key = engine::Key::Escape;
    std::string name;              // click / input object, screenshot file
    std::string text;              // input text
};

// Most frames one command may run, so that a typo cannot hang the driver.
inline constexpr std::int64_t kMaxFramesPerCommand = 10'000'000;

// Parses one line (words separated by single spaces, a text argument is the
// rest of the line). Returns the command, or the error text for the reply.
std::variant<DriverCommand, std::string> parseCommand(std::string_view line);

}  // namespace headless
