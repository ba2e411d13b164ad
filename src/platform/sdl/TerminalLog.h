#pragma once

#include <source_location>
#include <string>
#include <string_view>

#include "engine/base/Log.h"

namespace platform::sdl {

// The window's log on the terminal: lines of minLevel and above as "[level] msg" on standard
// error, with the colour markup of on-screen texts taken out (a terminal would show the tags);
// a warning or an error ends with where it was written, as " (engine/store/SettingsStore.cpp:88)".
engine::Log::LocatedSink terminalSink(engine::LogLevel minLevel);

// The place of a log line in the source: its path below src/ (else its file name), ":", line.
std::string sourcePlace(const std::source_location& where);
// msg with its colour markup removed, the letters as the screen shows them.
std::string withoutColourMarkup(std::string_view msg);

}  // namespace platform::sdl
