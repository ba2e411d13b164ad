/*
 * Builds each log line outside the lock, appends it to one shared buffer under mutex_, and empties
 * that buffer to standard error from three places: an urgent or buffer-filling add, the writer
 * thread's periodic wake, and the destructor. Since each of them writes with mutex_ held, lines
 * leave in the order they were appended.
 */
#include "scoreserver/StderrLog.h"

#include <unistd.h>

#include <chrono>
#include <ctime>

namespace scoreserver {

namespace {

constexpr auto kGatherTime = std::chrono::milliseconds(200);
constexpr std::size_t kGatherBytes = 64 * 1024;

const char* kindName(LogKind kind) {
    switch (kind) {
        case LogKind::Access: return "info";
        case LogKind::Refused: return "warning";
        case LogKind::Fault: return "error";
    }
    return "info";
}

// "2026-12-23T17:20:01Z", formatted once a second per thread.
void appendStamp(std::string& out) {
    thread_local std::time_t formattedAt = -1;
    thread_local char stamp[32];
    thread_local std::size_t length = 0;
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    // The cached text is per thread, so it needs no lock; the calendar conversion runs only when
    // the second has changed.
    if (now != formattedAt) {
        std::tm utc{};
        gmtime_r(&now, &utc);
        length = std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &utc);
        formattedAt = now;
    }
    out.append(stamp, length);
}

void writeAll(std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(STDERR_FILENO, bytes.data(), bytes.size());
        if (n <= 0) return;  // nowhere to log to: the service goes on
        // A write may take only part of the bytes, so the rest is offered again.
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

}  // namespace

StderrLog::StderrLog() {
    writer_ = std::thread([this] {
        std::unique_lock lock(mutex_);
        while (!stopping_) {
            // stopping_ is tested and the wait begun under one lock, so the destructor's notify
            // cannot fall between them. An early wake merely writes sooner.
            wake_.wait_for(lock, kGatherTime);
            writeOut();
        }
    });
}

StderrLog::~StderrLog() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    writer_.join();
    // The writer leaves without writing if stopping_ was set before its first check, so the
    // remainder goes out here, after the join.
    std::lock_guard lock(mutex_);
    writeOut();
}

void StderrLog::writeOut() {
    writeAll(gathered_);
    gathered_.clear();
}

void StderrLog::announce(LogKind kind, std::string_view line) { add(kind, line, true); }

void StderrLog::write(LogKind kind, std::string_view line) { add(kind, line, kind != LogKind::Access); }

void StderrLog::add(LogKind kind, std::string_view line, bool now) {
    std::string text;
    text.reserve(line.size() + 32);
    appendStamp(text);
    text.append(" ").append(kindName(kind)).append(" ").append(line).append("\n");
    std::lock_guard lock(mutex_);
    gathered_ += text;
    if (now || gathered_.size() >= kGatherBytes) writeOut();
}

}  // namespace scoreserver
