/*
 * Checks the engine's strict decimal parsers against std::from_chars, which supplies the expected
 * value for accepted text. Results are compared bit by bit, so a value one step off or a lost
 * minus sign fails. Refused and out-of-range texts are listed by hand, since the library takes
 * some of them, such as "inf".
 */
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <string>

#include "engine/base/DecimalText.h"

using engine::parseDouble;
using engine::parseFloat;

namespace {

// What the standard library's from_chars makes of the whole text (none when it stops early).
template <class T>
std::optional<T> libraryValue(const std::string& text) {
    // from_chars may stop early and still report success: for "12a" it gives 12 and points at the
    // "a". Checking the end pointer turns that into no value.
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

TEST(DecimalText, AcceptsPlainDecimalsWithTheLibrarysExactValue) {
    const char* const accepted[] = {"0",
                                    "-0",
                                    "7",
                                    "42",
                                    "-3",
                                    "0.5",
                                    ".5",
                                    "5.",
                                    "-.25",
                                    "1.5e3",
                                    "1E-3",
                                    "2e+2",
                                    "0.1",
                                    "0.3",
                                    "123.456789",
                                    "1e-300",
                                    "4.9e-324",
                                    "1.7976931348623157e308",
                                    "0.016666666666666666",
                                    "2.2250738585072014e-308",
                                    "00012.5000"};
    for (const std::string text : accepted) {
        const auto mine = parseDouble(text);
        const auto library = libraryValue<double>(text);
        ASSERT_TRUE(library.has_value()) << text;
        ASSERT_TRUE(mine.has_value()) << text;
        // With == a zero and a negative zero would count as equal; their bits differ, so "-0" has
        // to keep its sign.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(*mine), std::bit_cast<std::uint64_t>(*library)) << text;
    }
}

TEST(DecimalText, FloatsRoundOnceToTheNearestFloat) {
    // Through double first, these would round twice and land one float off.
    const char* const texts[] = {"0.1",      "1.00000005960464477539062499", "3.4028234e38", "1e-45",
                                 "16777217", "0.333333343267440796"};
    for (const std::string text : texts) {
        const auto mine = parseFloat(text);
        const auto library = libraryValue<float>(text);
        ASSERT_TRUE(mine.has_value() && library.has_value()) << text;
        EXPECT_EQ(std::bit_cast<std::uint32_t>(*mine), std::bit_cast<std::uint32_t>(*library)) << text;
    }
}

TEST(DecimalText, RefusesEverythingButAWholeDecimal) {
    // At least one digit is needed before any exponent, so "5." and ".5" pass above while "."
    // fails. A plus sign is accepted only in the exponent: "2e+2" but not "+1". The last entry is
    // a digit outside ASCII.
    const char* const refused[] = {"",         " 1",  "1 ",    "+1",   "-",     ".",     "-.",   "1e",
                                   "1e+",      "e5",  "1.2.3", "0x10", "0x1p3", "inf",   "-inf", "nan",
                                   "infinity", "1,5", "1_000", "12a",  "--1",   "1e5.5", "٣"};
    for (const std::string text : refused) {
        EXPECT_FALSE(parseDouble(text).has_value()) << '"' << text << '"';
        EXPECT_FALSE(parseFloat(text).has_value()) << '"' << text << '"';
    }
    // The explicit length keeps the NUL in the string; without it the text would end at "1" and be
    // accepted.
    EXPECT_FALSE(parseDouble(std::string("1\0", 2)).has_value()) << "an embedded NUL";
}

TEST(DecimalText, OutOfRangeIsRefusedButZeroIsZero) {
    EXPECT_FALSE(parseDouble("1e309").has_value());
    EXPECT_FALSE(parseDouble("-1e400").has_value());
    // The smallest double is about 4.9e-324, so this would round to zero; it is refused so that a
    // non-zero text never turns into 0.
    EXPECT_FALSE(parseDouble("1e-400").has_value()) << "non-zero, but nothing left of it";
    EXPECT_FALSE(parseFloat("1e39").has_value());
    // This would fit a double, so the limits applied are those of float.
    EXPECT_FALSE(parseFloat("1e-50").has_value());
    // All digits are zero, so the huge exponent does not matter and the text is not out of range.
    EXPECT_EQ(parseDouble("0e999"), 0.0);
    EXPECT_EQ(parseFloat("0.000"), 0.0f);
    EXPECT_TRUE(std::signbit(*parseDouble("-0.0")));
}
