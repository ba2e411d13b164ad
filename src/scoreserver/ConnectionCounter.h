#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <unordered_map>

namespace scoreserver {

// The open connections, in all and per client, so that one client cannot take every one
// and a stop can wait for them to finish. Thread-safe.
class ConnectionCounter {
public:
    // Counts a new connection of client; false (nothing counted) when client already has
    // perClient of them or there are total in all.
    bool tryAdd(const std::string& client, int perClient, int total);
    // Forgets one connection of client.
    void remove(const std::string& client);
    // Waits until no connection is open or deadline passes; true when none is open.
    bool waitForNone(std::chrono::steady_clock::time_point deadline);

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::unordered_map<std::string, int> perClient_;
    int total_ = 0;
};

}  // namespace scoreserver
