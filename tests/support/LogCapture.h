#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Log.h"

namespace testsupport {

// Records every engine log line written while it lives.
class LogCapture {
public:
    struct Line {
        engine::LogLevel level;
        std::string msg;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Every line so far, oldest first.
    const std::vector<Line>& lines() const { return lines_; }
    // Number of lines of the level whose text contains fragment.
    int count(engine::LogLevel level, std::string_view fragment = {}) const;
    // Forgets the lines so far.
    void clear() { lines_.clear(); }

private:
    std::vector<Line> lines_;
    int sinkId_ = 0;
};

}  // namespace testsupport
