#include "app/EarlyLog.h"

namespace app {

EarlyLog::EarlyLog() {
    sink_ = engine::Log::addSink([this](engine::LogLevel level, std::string_view msg) {
        lines_.emplace_back(level, std::string(msg));
    });
}

EarlyLog::~EarlyLog() {
    // Never passed on (the game stopped before its outputs existed): standard error still shows them.
    if (sink_ == 0) return;
    engine::Log::removeSink(sink_);
    for (const auto& [level, msg] : lines_) engine::stderrSink(level, msg);
}

void EarlyLog::passOn() {
    if (sink_ == 0) return;
    engine::Log::removeSink(sink_);
    sink_ = 0;
    auto held = std::move(lines_);
    for (const auto& [level, msg] : held) engine::Log::write(level, msg);
}

}  // namespace app
