#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <shared_mutex>
#include <string>
#include <unordered_map>

namespace scoreserver {

// The latest list replies of each board, so that the reads of a busy board are answered
// from memory instead of each one waking a storage worker. An add to a board through this
// service drops that board's lists at once; a change made elsewhere (another instance on
// the same PostgreSQL, another process on the same SQLite file) shows once a list is older
// than the lifetime. Holds at most one list per board and row count. Thread-safe.
class TopListCache {
public:
    using Clock = std::chrono::steady_clock;

    // A lifetime of zero keeps nothing.
    explicit TopListCache(Clock::duration lifetime);

    // The board's version now: take it before a read, and hand it to store() with its reply.
    std::uint64_t version(const std::string& board) const;
    // The reply of board's best count rows, if one younger than the lifetime is kept.
    std::optional<std::string> find(const std::string& board, int count, Clock::time_point now) const;
    // Keeps reply, unless the board changed since version was taken (the rows may predate the change).
    void store(const std::string& board, int count, std::string reply, std::uint64_t version, Clock::time_point now);
    // The board changed: its kept lists are gone.
    void invalidate(const std::string& board);

private:
    struct List {
        std::string reply;
        Clock::time_point made;
    };
    struct BoardLists {
        std::uint64_t version = 0;
        std::map<int, List> byCount;
    };

    Clock::duration lifetime_;
    mutable std::shared_mutex mutex_;
    std::unordered_map<std::string, BoardLists> boards_;
};

}  // namespace scoreserver
