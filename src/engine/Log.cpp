/*
 * Passes log messages to the registered sinks, masking secrets first, and turns numbers into text.
 * The level functions go through write, which hands each message to the sinks in the order they
 * were added, since ids only grow and the map is sorted by id. The sink table is shared by the
 * whole process and has no lock.
 */
#include "engine/Log.h"

#include <charconv>
#include <cstdio>
#include <map>

#include "engine/Secrets.h"

namespace engine {

namespace {
struct Sinks {
    std::map<int, Log::Sink> byId;
    int nextId = 1;
};
Sinks& sinks() {
    // Built on first use, so code that logs during static initialisation finds it ready.
    static Sinks s;
    return s;
}
}  // namespace

const char* logLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "info";
}

int Log::addSink(Sink sink) {
    auto& s = sinks();
    int id = s.nextId++;
    s.byId.emplace(id, std::move(sink));
    return id;
}

void Log::removeSink(int id) { sinks().byId.erase(id); }
void Log::clearSinks() { sinks().byId.clear(); }

void Log::info(std::string_view msg) { write(LogLevel::Info, msg); }
void Log::warning(std::string_view msg) { write(LogLevel::Warning, msg); }
void Log::error(std::string_view msg) { write(LogLevel::Error, msg); }

void Log::write(LogLevel level, std::string_view msg) {
    // Registered secrets never reach a sink; the common line needs no copy.
    std::string masked;
    if (Secrets::contains(msg)) {
        // msg becomes a view of masked, which is declared outside this block so that it outlives
        // the sink calls.
        masked = Secrets::mask(msg);
        msg = masked;
    }
    // Copy so that a sink may add or remove sinks while it runs.
    auto copy = sinks().byId;
    for (auto& [id, sink] : copy) sink(level, msg);
}

void stderrSink(LogLevel level, std::string_view msg) {
    // The precision bounds the output because a string_view need not end in a zero byte.
    std::fprintf(stderr, "[%s] %.*s\n", logLevelName(level), static_cast<int>(msg.size()), msg.data());
}

std::string numText(float value) {
    char buf[64];
    // Gives the shortest text that reads back as the same float, whatever the locale: 0.1f becomes
    // "0.1". No terminating zero is written, hence the explicit end.
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, res.ptr);
}

std::string numText(double value) {
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, res.ptr);
}

std::string numText(int value) { return std::to_string(value); }

}  // namespace engine
