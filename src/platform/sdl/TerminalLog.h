#pragma once

#include <string>
#include <string_view>

#include "engine/base/Log.h"

namespace platform::sdl {

// The window's log on the terminal: lines of minLevel and above as "[level] msg" on standard
// error, with the colour markup of on-screen texts taken out (a terminal would show the tags).
engine::Log::Sink terminalSink(engine::LogLevel minLevel);

// msg with its colour markup removed, the letters as the screen shows them.
std::string withoutColourMarkup(std::string_view msg);

}  // namespace platform::sdl
