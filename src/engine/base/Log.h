#pragma once

#include <functional>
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

    // Adds a sink; returns an id for removeSink.
    static int addSink(Sink sink);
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
    static void warning(std::string_view msg);
    static void error(std::string_view msg);
    static void write(LogLevel level, std::string_view msg);
};

// A sink that writes "[level] msg" lines to stderr.
void stderrSink(LogLevel level, std::string_view msg);

// Number text as the game's log lines show it: shortest round-trip form
// ("0.85", "3", "1.25E+07" style is not used; plain decimal up to 7 digits).
std::string numText(float value);
std::string numText(double value);
std::string numText(int value);

}  // namespace engine
