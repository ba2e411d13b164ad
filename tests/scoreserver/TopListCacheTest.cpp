#include "scoreserver/TopListCache.h"

#include <gtest/gtest.h>

namespace {

using scoreserver::TopListCache;
using namespace std::chrono_literals;

const TopListCache::Clock::time_point kStart{};

TEST(TopListCache, KeepsAListForItsLifetimeByBoardAndCount) {
    TopListCache cache(250ms);
    cache.store("b", 10, "Ann|3\n", cache.version("b"), kStart);
    struct Case {
        const char* board;
        int count;
        std::chrono::milliseconds age;
        bool found;
    } cases[] = {
        {"b", 10, 0ms, true},
        {"b", 10, 249ms, true},
        {"b", 10, 250ms, false},  // as old as the lifetime: asked again
        {"b", 3, 0ms, false},     // another count is another list
        {"c", 10, 0ms, false},
    };
    for (const Case& c : cases) {
        auto kept = cache.find(c.board, c.count, kStart + c.age);
        EXPECT_EQ(kept.has_value(), c.found) << c.board << " " << c.count << " at " << c.age.count() << " ms";
        if (kept) {
            EXPECT_EQ(*kept, "Ann|3\n");
        }
    }
}

TEST(TopListCache, AChangeDropsTheBoardsListsAndRefusesReadsBegunBeforeIt) {
    TopListCache cache(1s);
    cache.store("b", 10, "old\n", cache.version("b"), kStart);
    cache.store("other", 10, "kept\n", cache.version("other"), kStart);
    const auto before = cache.version("b");  // a read starts, then an add commits
    cache.invalidate("b");
    EXPECT_FALSE(cache.find("b", 10, kStart));
    EXPECT_EQ(cache.find("other", 10, kStart), "kept\n") << "other boards keep theirs";
    cache.store("b", 10, "rows from before the add\n", before, kStart);
    EXPECT_FALSE(cache.find("b", 10, kStart)) << "a read that may predate the change is not kept";
    cache.store("b", 10, "new\n", cache.version("b"), kStart);
    EXPECT_EQ(cache.find("b", 10, kStart), "new\n");
}

TEST(TopListCache, ALifetimeOfZeroKeepsNothing) {
    TopListCache cache(0ms);
    cache.store("b", 10, "Ann|3\n", cache.version("b"), kStart);
    EXPECT_FALSE(cache.find("b", 10, kStart));
}

}  // namespace
