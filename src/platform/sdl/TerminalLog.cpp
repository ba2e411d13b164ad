#include "platform/sdl/TerminalLog.h"

#include "engine/ui/Text.h"

namespace platform::sdl {

std::string withoutColourMarkup(std::string_view msg) {
    if (msg.find('<') == std::string_view::npos) return std::string(msg);
    std::string out;
    for (const engine::TextRun& run : engine::parseRichText(std::string(msg), engine::Color::white())) out += run.text;
    return out;
}

engine::Log::Sink terminalSink(engine::LogLevel minLevel) {
    return [minLevel](engine::LogLevel level, std::string_view msg) {
        if (level < minLevel) return;
        engine::stderrSink(level, withoutColourMarkup(msg));
    };
}

}  // namespace platform::sdl
