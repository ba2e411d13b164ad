#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "scoreserver/ServiceConfig.h"

namespace scoreserver {

// The program's log on standard error: "2026-12-23T17:20:01Z warning LINE", whole lines.
// Lines of answered requests are gathered and written a few times a second (one write
// per request would cost more than the request); every other line is written at once,
// after those gathered before it. Thread-safe.
class StderrLog {
public:
    StderrLog();
    // Writes what is gathered and stops the writer thread.
    ~StderrLog();
    StderrLog(const StderrLog&) = delete;
    StderrLog& operator=(const StderrLog&) = delete;

    // Adds one line of kind: gathered for an answered request, else written at once.
    void write(LogKind kind, std::string_view line);
    // Writes one line of the program's own at once (after what was gathered before it).
    void announce(LogKind kind, std::string_view line);
    // A sink for the service that writes here.
    ServiceLog sink() {
        return [this](LogKind kind, std::string_view line) { write(kind, line); };
    }

private:
    void add(LogKind kind, std::string_view line, bool now);
    void writeOut();  // with mutex_ held

    std::mutex mutex_;
    std::condition_variable wake_;
    std::string gathered_;
    bool stopping_ = false;
    std::thread writer_;
};

}  // namespace scoreserver
