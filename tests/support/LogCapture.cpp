/*
 * Hooks a lambda into the engine log that copies each message into lines_, and unhooks it by
 * sinkId_ on destruction because the lambda holds this.
 */
#include "support/LogCapture.h"

namespace testsupport {

LogCapture::LogCapture() {
    sinkId_ = engine::Log::addSink([this](engine::LogLevel level, std::string_view msg) {
        lines_.push_back({level, std::string(msg)});
    });
}

LogCapture::~LogCapture() { engine::Log::removeSink(sinkId_); }

int LogCapture::count(engine::LogLevel level, std::string_view fragment) const {
    int n = 0;
    for (const auto& line : lines_) {
        // An empty fragment is found in any text, so the default counts the whole level.
        if (line.level == level && line.msg.find(fragment) != std::string::npos) ++n;
    }
    return n;
}

}  // namespace testsupport
