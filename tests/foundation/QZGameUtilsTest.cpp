/*
 * Compares the static helpers for text, time, cyclic indices and colours with fixed results,
 * mostly through tables of cases whose loops add the input to the failure message. The helpers are
 * called directly, with no engine or scene. Colour parsing also has a side effect, a warning for
 * malformed text, which is counted through a log capture. The current time has no fixed result, so
 * it is held against the system clock within a margin.
 */
#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "foundation/QZGameUtils.h"
#include "support/LogCapture.h"

// A null pointer, an empty optional and a pointer to an empty string all count as null. A single
// space is content, so text is not trimmed before the check.
TEST(QZGameUtils, IsNull) {
    const std::string empty, space = " ";
    EXPECT_TRUE(QZGameUtils::isNull(nullptr));
    EXPECT_TRUE(QZGameUtils::isNull(std::nullopt));
    EXPECT_TRUE(QZGameUtils::isNull(&empty));
    EXPECT_FALSE(QZGameUtils::isNull(&space));
    EXPECT_FALSE(QZGameUtils::isNull(std::optional<std::string>("a")));
}

TEST(QZGameUtils, ClampScale) {
    struct Case {
        float ratio, starta, enda, startb, endb, expected;
    };
    // A ratio outside the first range is held at its nearer end, and the rest maps linearly: 0.25
    // in 0..1 on to 20..10 gives 20 - 0.25 * 10 = 17.5. The first range may run backwards: 5 in
    // 1..0 is held at 1, which gives startb.
    const Case cases[] = {
        {2, 0, 1, 10, 20, 20},     {0.5f, 1, 0, 10, 20, 15}, {-3, 0, 1, 10, 20, 10},
        {0.25f, 0, 1, 20, 10, 17.5f}, {5, 1, 0, 10, 20, 10},  {0.5f, 0, 1, 10, 20, 15},
        {7, 3, 3, 10, 20, 10},  // empty first range: startb
        {3, 3, 3, -1, 1, -1},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(QZGameUtils::ClampScale(c.ratio, c.starta, c.enda, c.startb, c.endb), c.expected)
            << c.ratio << " in " << c.starta << ".." << c.enda;
}

TEST(QZGameUtils, TimeTexts) {
    struct Case {
        std::int64_t time;
        const char* withHour;
        const char* withMinute;
    };
    // The minute form drops whole hours instead of adding them to the minutes, so 360000 seconds,
    // exactly 100 hours, gives 00:00.
    const Case cases[] = {
        {3725, "01:02:05", "02:05"}, {360000, "100:00:00", "00:00"}, {0, "00:00:00", "00:00"},
        {59, "00:00:59", "00:59"},   {3599, "00:59:59", "59:59"},    {7322, "02:02:02", "02:02"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(QZGameUtils::FormatTimeWithHour(c.time), c.withHour) << c.time;
        EXPECT_EQ(QZGameUtils::FormatTimeWithMinute(static_cast<std::int32_t>(c.time)), c.withMinute) << c.time;
    }
    // The hours take as many digits as they need: 2^40 seconds is 305419896 hours with 2176
    // seconds left, which is 36:16.
    EXPECT_EQ(QZGameUtils::FormatTimeWithHour(std::int64_t{1} << 40), "305419896:36:16");
    // The extremes do not overflow.
    EXPECT_FALSE(QZGameUtils::FormatTimeWithHour(std::numeric_limits<std::int64_t>::min()).empty());
}

TEST(QZGameUtils, FloatTexts) {
    struct Case {
        float x;
        const char* text;
    };
    // The sign is dropped and further decimals are cut, not rounded, so -12.34 gives 12.3. NaN
    // gives 0.0, and values too large for the whole part stop at 2147483647.
    const Case cases[] = {
        {3.75f, "3.7"}, {-12.34f, "12.3"}, {0.5f, "0.5"},     {0, "0.0"},        {-0.0f, "0.0"},
        {0.99f, "0.9"}, {7, "7.0"},        {-0.05f, "0.0"},   {123456.7f, "123456.7"},
        {std::nanf(""), "0.0"},            {1e20f, "2147483647.0"}, {-INFINITY, "2147483647.0"},
    };
    for (const Case& c : cases) EXPECT_EQ(QZGameUtils::GetFloatString(c.x), c.text) << c.x;
}

TEST(QZGameUtils, NextIndexInACycle) {
    struct Case {
        std::int32_t current, adder, total, next;
    };
    const std::int32_t big = std::numeric_limits<std::int32_t>::max();
    // A negative sum comes round from the end: 0 - 1 in a cycle of 5 gives 4. A total of 0 returns
    // the plain sum, which wraps past the largest int32.
    const Case cases[] = {
        {0, -1, 5, 4}, {4, 1, 5, 0}, {2, 1, 5, 3}, {0, 7, 5, 2}, {3, 2, 0, 5}, {0, -1, 1, 0},
        {5, 3, -1, 0}, {big, 1, 0, std::numeric_limits<std::int32_t>::min()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QZGameUtils::GetNext(c.current, c.adder, c.total), c.next)
            << c.current << " + " << c.adder << " of " << c.total;
}

TEST(QZGameUtils, TimeNowCountsFromYearOne) {
    using namespace std::chrono;
    const std::int64_t unixNow = duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
    const std::int64_t now = QZGameUtils::GetTimeNow();
    // Local time lies within a day of universal time.
    EXPECT_LE(std::llabs(now - 62135596800LL - unixNow), 26 * 3600);
}

TEST(QZGameUtils, ColourTexts) {
    // Channels are scaled by 255 and cut: 0.5 * 255 = 127.5 becomes 127. NaN and negative channels
    // become 0.
    EXPECT_EQ(QZGameUtils::ColorToString({1, 0.5f, 0, 1}), "255#127#0#255");
    EXPECT_EQ(QZGameUtils::ColorToString({0, 0, 0, 0}), "0#0#0#0");
    EXPECT_EQ(QZGameUtils::ColorToString({std::nanf(""), -0.001f, 0.999f, 1}), "0#0#254#255");

    const engine::Color back = QZGameUtils::StringToColor(std::string("255#127#0#255"));
    EXPECT_FLOAT_EQ(back.r, 1);
    EXPECT_FLOAT_EQ(back.g, 127.0f / 255);
    EXPECT_FLOAT_EQ(back.b, 0);
    EXPECT_FLOAT_EQ(back.a, 1);
}

TEST(QZGameUtils, ColourTextsThatAreNotValid) {
    struct Case {
        std::optional<std::string> text;
        engine::Color color;
        bool warns;
    };
    const float g = 51.0f / 255;
    // A missing or unreadable part keeps its default, 0 for red, green and blue and 1 for alpha.
    // Bad parts share one warning per text, while a fifth part or spaces around a number pass
    // silently.
    const Case cases[] = {
        {std::nullopt, {0, 0, 0, 1}, false},
        {"", {0, 0, 0, 1}, false},
        {"255", {1, 0, 0, 1}, true},
        {"255#51", {1, g, 0, 1}, true},
        {"255#51#0", {1, g, 0, 1}, true},
        {"255##0#0", {1, 0, 0, 0}, true},
        {"red#51#0#255", {0, g, 0, 1}, true},
        {"255#51#0#x", {1, g, 0, 1}, true},
        {"255#51#0#0#99", {1, g, 0, 0}, false},
        {" 255 #51#0#255", {1, g, 0, 1}, false},
        {"#", {0, 0, 0, 1}, true},
        {"1e999#nan#inf#-0", {0, 0, 0, 0}, true},
    };
    for (const Case& c : cases) {
        testsupport::LogCapture log;
        const engine::Color got = QZGameUtils::StringToColor(c.text);
        const std::string label = c.text.value_or("<none>");
        EXPECT_FLOAT_EQ(got.r, c.color.r) << label;
        EXPECT_FLOAT_EQ(got.g, c.color.g) << label;
        EXPECT_FLOAT_EQ(got.b, c.color.b) << label;
        EXPECT_FLOAT_EQ(got.a, c.color.a) << label;
        EXPECT_EQ(log.count(engine::LogLevel::Warning, "StringToColor"), c.warns ? 1 : 0) << label;
    }
}
