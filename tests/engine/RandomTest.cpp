/*
 * Checks the generator from two sides: the exact sequence a seed gives, and the limits and spread
 * of the numbers drawn from it. The seeds are fixed, so the tests over many draws give the same
 * result on every run.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "engine/base/Random.h"

using engine::Random;

TEST(Random, SameSeedGivesTheSameSequenceAndReseedingReplaysIt) {
    Random a(1234), b(1234), c(1235);
    std::vector<std::uint64_t> first;
    for (int i = 0; i < 8; ++i) first.push_back(a.next());
    for (int i = 0; i < 8; ++i) EXPECT_EQ(b.next(), first[static_cast<std::size_t>(i)]);
    EXPECT_NE(c.next(), first[0]);
    a.seed(1234);
    EXPECT_EQ(a.next(), first[0]);
}

// Replays and recorded sessions depend on these exact numbers on every machine.
TEST(Random, SequenceIsPinned) {
    Random r(0);
    EXPECT_EQ(r.next(), 0x99ec5f36cb75f2b4ULL);
    EXPECT_EQ(r.next(), 0xbf6e1f784956452aULL);
    EXPECT_EQ(r.next(), 0x1a5f849d4933e6e0ULL);
}

// A thousand draws from at most four values leave practically no chance of missing one, so the
// set's size must equal b - a. For -2 to 2 that is four values, -2 to 1.
TEST(Random, IntegerRangeIsHalfOpenAndCoversEveryValue) {
    struct Case {
        int a, b;
    };
    Random r(7);
    for (const Case& c : {Case{0, 3}, Case{-2, 2}, Case{5, 6}, Case{0, 4}}) {
        std::set<int> seen;
        for (int i = 0; i < 1000; ++i) {
            int v = r.range(c.a, c.b);
            ASSERT_GE(v, c.a);
            ASSERT_LT(v, c.b);
            seen.insert(v);
        }
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(c.b - c.a)) << c.a << ".." << c.b;
    }
}

TEST(Random, EmptyOrReversedIntegerRangeGivesItsStart) {
    Random r(7);
    EXPECT_EQ(r.range(5, 5), 5);
    EXPECT_EQ(r.range(5, 2), 5);
    for (int i = 0; i < 100; ++i) {
        // The width of this range is 4294967295, more than an int can hold, so computing it as an
        // int would overflow.
        int v = r.range(INT_MIN, INT_MAX);
        EXPECT_LT(v, INT_MAX);
    }
}

TEST(Random, FloatRangeStaysInsideBothEnds) {
    struct Case {
        float a, b;
    };
    Random r(99);
    for (const Case& c : {Case{0.1f, 0.7f}, Case{-2.0f, 2.0f}, Case{2.0f, -2.0f}, Case{1.5f, 1.5f}}) {
        // The ends may come in reverse, as in 2 to -2, so they are sorted for the check. Unlike
        // the integer range, the upper end itself is allowed.
        float lo = std::min(c.a, c.b), hi = std::max(c.a, c.b);
        for (int i = 0; i < 2000; ++i) {
            float v = r.range(c.a, c.b);
            ASSERT_GE(v, lo);
            ASSERT_LE(v, hi);
        }
    }
}

TEST(Random, ValueIsSpreadOverTheUnitInterval) {
    Random r(2024);
    double sum = 0;
    int low = 0;
    const int n = 20000;
    for (int i = 0; i < n; ++i) {
        float v = r.value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        sum += v;
        if (v < 0.1f) ++low;
    }
    // With 20000 draws the mean typically strays by about 0.002, so 0.02 leaves wide room for
    // chance yet catches a skewed generator.
    EXPECT_NEAR(sum / n, 0.5, 0.02);
    EXPECT_NEAR(low / static_cast<double>(n), 0.1, 0.02);
}
