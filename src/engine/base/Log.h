#pragma once

#include <functional>
#include <source_location>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// Text name of a level: "info", "warning", "error".
const char* logLevelName(LogLevel level);

// Process-wide diagnostic log with pluggable sinks. The desktop game writes to
// stderr, the headless driver writes JSON lines, tests capture lines.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;
    // A sink that also sees where a warning or an error was written in the source
    // (nullptr for info lines and lines given to write()).
    using LocatedSink = std::function<void(LogLevel, std::string_view, const std::source_location*)>;

    // Adds a sink; returns an id for removeSink.
    static int addSink(Sink sink);
    // Adds a sink that is told where warnings and errors come from; an id for removeSink.
    static int addLocatedSink(LocatedSink sink);
    static void removeSink(int id);
    // Removes every sink (used when a front end takes over the output).
    static void clearSinks();

    // A value that must never appear in a log line (a write code, an ad unit id):
    // every line has it replaced by "***" before any sink sees it, whatever its length
    // (longer secrets first, so one that holds another is masked whole). Empty is ignored.
    static void addSecret(const std::string& value);
    // text with every secret replaced by "***" (for texts that leave by other ways than the log).
    static std::string masked(std::string_view text);

    static void info(std::string_view msg);
    // A warning or an error carries its place in the source; only located sinks show it,
    // so the lines of the others stay as they are.
    static void warning(std::string_view msg, const std::source_location& where = std::source_location::current());
    static void error(std::string_view msg, const std::source_location& where = std::source_location::current());
    static void write(LogLevel level, std::string_view msg);

private:
    static void writeAt(LogLevel level, std::string_view msg, const std::source_location* where);
};

// A sink that writes "[level] msg" lines to stderr.
void stderrSink(LogLevel level, std::string_view msg);

// Number text as the game's log lines show it: shortest round-trip form
// ("0.85", "3", "1.25E+07" style is not used; plain decimal up to 7 digits).
std::string numText(float value);
std::string numText(double value);
std::string numText(int value);

}  // namespace engine
