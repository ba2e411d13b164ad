/*
 * Keeps rendered replies per board and row count, guarded by a version number per board. A reader
 * takes the version, reads storage and offers the reply with that version; an invalidation in
 * between raises the number, so the late reply is dropped. Lookups share the lock, changes take it
 * alone.
 */
#include "scoreserver/TopListCache.h"

#include <mutex>

namespace scoreserver {

TopListCache::TopListCache(Clock::duration lifetime) : lifetime_(lifetime) {}

std::uint64_t TopListCache::version(const std::string& board) const {
    std::shared_lock lock(mutex_);
    auto found = boards_.find(board);
    return found == boards_.end() ? 0 : found->second.version;
}

std::optional<std::string> TopListCache::find(const std::string& board, int count, Clock::time_point now) const {
    std::shared_lock lock(mutex_);
    auto lists = boards_.find(board);
    if (lists == boards_.end()) return std::nullopt;
    auto list = lists->second.byCount.find(count);
    if (list == lists->second.byCount.end() || now - list->second.made >= lifetime_) return std::nullopt;
    return list->second.reply;
}

void TopListCache::store(const std::string& board, int count, std::string reply, std::uint64_t version,
                         Clock::time_point now) {
    if (lifetime_ <= Clock::duration::zero()) return;
    std::unique_lock lock(mutex_);
    BoardLists& lists = boards_[board];
    // A new entry starts at version 0, matching what version() reports for an unknown board. After
    // one invalidate() it is 1, and a reply read under 0 is refused.
    if (lists.version != version) return;
    lists.byCount[count] = {std::move(reply), now};
}

void TopListCache::invalidate(const std::string& board) {
    std::unique_lock lock(mutex_);
    BoardLists& lists = boards_[board];
    ++lists.version;
    lists.byCount.clear();
}

}  // namespace scoreserver
