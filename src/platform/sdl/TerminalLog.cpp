/*
 * Prepares log lines for the terminal: the sink drops those below its level, strips the markup,
 * adds the source place when given one and passes the result to stderrSink.
 */
#include "platform/sdl/TerminalLog.h"

#include "engine/ui/Text.h"

namespace platform::sdl {

std::string withoutColourMarkup(std::string_view msg) {
    // Text without '<' cannot hold a tag, so it skips the parser.
    if (msg.find('<') == std::string_view::npos) return std::string(msg);
    std::string out;
    for (const engine::TextRun& run : engine::parseRichText(std::string(msg), engine::Color::white())) out += run.text;
    return out;
}

std::string sourcePlace(const std::source_location& where) {
    std::string_view file = where.file_name();
    // The last "/src/" counts, and 5 is its length: "/a/src/b/src/ui/X.cpp" becomes "ui/X.cpp".
    if (auto src = file.rfind("/src/"); src != std::string_view::npos)
        file.remove_prefix(src + 5);
    else if (auto slash = file.rfind('/'); slash != std::string_view::npos)
        file.remove_prefix(slash + 1);
    return std::string(file) + ":" + std::to_string(where.line());
}

engine::Log::LocatedSink terminalSink(engine::LogLevel minLevel) {
    return [minLevel](engine::LogLevel level, std::string_view msg, const std::source_location* where) {
        if (level < minLevel) return;
        std::string shown = withoutColourMarkup(msg);
        if (where) shown += " (" + sourcePlace(*where) + ")";
        engine::stderrSink(level, shown);
    };
}

}  // namespace platform::sdl
