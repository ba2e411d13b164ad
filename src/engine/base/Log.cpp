#include "engine/base/Log.h"

#include <charconv>
#include <cstdio>
#include <map>
#include <set>
#include <string>

namespace engine {

namespace {
// Longest first, so that a secret holding a shorter one is replaced before the shorter one can cut it.
struct LongerFirst {
    bool operator()(const std::string& a, const std::string& b) const {
        return a.size() != b.size() ? a.size() > b.size() : a < b;
    }
};
using SecretSet = std::set<std::string, LongerFirst>;

struct Sinks {
    std::map<int, Log::LocatedSink> byId;
    int nextId = 1;
    SecretSet secrets;
};

// msg with every secret replaced; msg itself when it holds none.
std::string_view maskSecrets(std::string_view msg, const SecretSet& secrets, std::string& buffer) {
    bool found = false;
    for (const auto& secret : secrets) found = found || msg.find(secret) != std::string_view::npos;
    if (!found) return msg;
    buffer.assign(msg);
    for (const auto& secret : secrets)
        for (auto at = buffer.find(secret); at != std::string::npos; at = buffer.find(secret, at + 3))
            buffer.replace(at, secret.size(), "***");
    return buffer;
}
Sinks& sinks() {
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
    return addLocatedSink(
        [sink = std::move(sink)](LogLevel level, std::string_view msg, const std::source_location*) {
            sink(level, msg);
        });
}

int Log::addLocatedSink(LocatedSink sink) {
    auto& s = sinks();
    int id = s.nextId++;
    s.byId.emplace(id, std::move(sink));
    return id;
}

void Log::removeSink(int id) { sinks().byId.erase(id); }
void Log::clearSinks() { sinks().byId.clear(); }

void Log::addSecret(const std::string& value) {
    if (!value.empty()) sinks().secrets.insert(value);
}

std::string Log::masked(std::string_view text) {
    std::string buffer;
    return std::string(maskSecrets(text, sinks().secrets, buffer));
}

void Log::info(std::string_view msg) { writeAt(LogLevel::Info, msg, nullptr); }
void Log::warning(std::string_view msg, const std::source_location& where) {
    writeAt(LogLevel::Warning, msg, &where);
}
void Log::error(std::string_view msg, const std::source_location& where) { writeAt(LogLevel::Error, msg, &where); }

void Log::write(LogLevel level, std::string_view msg) { writeAt(level, msg, nullptr); }

void Log::writeAt(LogLevel level, std::string_view msg, const std::source_location* where) {
    std::string buffer;
    const std::string_view shown = maskSecrets(msg, sinks().secrets, buffer);
    // Copy so that a sink may add or remove sinks while it runs.
    auto copy = sinks().byId;
    for (auto& [id, sink] : copy) sink(level, shown, where);
}

void stderrSink(LogLevel level, std::string_view msg) {
    std::fprintf(stderr, "[%s] %.*s\n", logLevelName(level), static_cast<int>(msg.size()), msg.data());
}

std::string numText(float value) {
    char buf[64];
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
