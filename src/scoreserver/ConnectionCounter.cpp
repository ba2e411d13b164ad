/*
 * Keeps a total and a count per client under one mutex: tryAdd raises both or neither, remove
 * lowers both, and waitForNone sleeps until the total is back at zero.
 */
#include "scoreserver/ConnectionCounter.h"

namespace scoreserver {

bool ConnectionCounter::tryAdd(const std::string& client, int perClient, int total) {
    std::lock_guard lock(mutex_);
    if (total_ >= total) return false;
    int& mine = perClient_[client];
    if (mine >= perClient) {
        // A count of 0 here means that operator[] has just made the entry, so a refusal takes it
        // out again.
        if (mine == 0) perClient_.erase(client);
        return false;
    }
    ++mine;
    ++total_;
    return true;
}

void ConnectionCounter::remove(const std::string& client) {
    std::lock_guard lock(mutex_);
    auto found = perClient_.find(client);
    if (found == perClient_.end()) return;
    if (--found->second == 0) perClient_.erase(found);
    if (--total_ == 0) changed_.notify_all();
}

bool ConnectionCounter::waitForNone(std::chrono::steady_clock::time_point deadline) {
    std::unique_lock lock(mutex_);
    return changed_.wait_until(lock, deadline, [this] { return total_ == 0; });
}

}  // namespace scoreserver
