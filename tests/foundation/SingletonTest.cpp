#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/Singleton.h"

namespace {

// Counts how often it is made; slow to make, to widen the race.
struct Registry : Singleton<Registry> {
    static inline std::atomic<int> made{0};
    Registry() {
        ++made;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
};

// Fails to be made until allowed.
struct Flaky : Singleton<Flaky> {
    static inline bool allow = false;
    Flaky() {
        if (!allow) throw std::runtime_error("not yet");
    }
};

}  // namespace

TEST(Singleton, ThreadsCallingTogetherGetTheSameObject) {
    std::atomic<bool> go{false};
    std::vector<Registry*> got(8, nullptr);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < got.size(); ++i)
        threads.emplace_back([&, i] {
            while (!go) std::this_thread::yield();
            got[i] = Registry::getInstance();
        });
    go = true;
    for (auto& t : threads) t.join();
    ASSERT_NE(got[0], nullptr);
    for (Registry* r : got) EXPECT_EQ(r, got[0]);
    EXPECT_EQ(Registry::made, 1);
    EXPECT_EQ(Registry::getInstance(), got[0]);
}

TEST(Singleton, ThrowingConstructorLeavesItUnsetAndTheLockFree) {
    Flaky::allow = false;
    EXPECT_THROW(Flaky::getInstance(), std::runtime_error);
    // The lock was released: another thread gets through (and fails the same way).
    std::thread other([] { EXPECT_THROW(Flaky::getInstance(), std::runtime_error); });
    other.join();
    Flaky::allow = true;
    Flaky* made = Flaky::getInstance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(Flaky::getInstance(), made);
}
