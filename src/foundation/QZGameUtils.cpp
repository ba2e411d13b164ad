/*
 * Turns seconds, floats and colours into short text, reads colours back from text, and maps
 * numbers between ranges and around cycles. The methods keep nothing between calls; GetTimeNow
 * depends on the system clock and time zone, and StringToColor may write a log line. Helpers in
 * the unnamed namespace handle the edge cases: twoDigits pads the time fields, truncToInt guards
 * the colour casts, and splitHash feeds parseNumber when a colour is read.
 */
#include "foundation/QZGameUtils.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <limits>
#include <vector>

#include "engine/base/DecimalText.h"
#include "engine/base/Log.h"

namespace {

// Decimal text of v with at least two digits, the sign in front ("{0:D2}").
std::string twoDigits(std::int64_t v) {
    const bool negative = v < 0;
    // Magnitude in unsigned arithmetic, so the lowest int64 does not overflow.
    const std::uint64_t mag = negative ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
    std::string digits = std::to_string(mag);
    if (digits.size() < 2) digits.insert(0, 1, '0');
    return negative ? "-" + digits : digits;
}

// f truncated toward zero into an int, saturating; NaN gives 0.
int truncToInt(float f) {
    if (std::isnan(f)) return 0;
    // 2^31 is exact as a float while the largest int is not, hence >= here. Casting an
    // out-of-range float to int is undefined, so both bounds are tested before the cast.
    if (f >= 2147483648.0f) return std::numeric_limits<int>::max();
    if (f <= -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(f);
}

// The texts between "#" separators; empty texts count as parts.
std::vector<std::string> splitHash(const std::string& s) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (std::size_t at; (at = s.find('#', from)) != std::string::npos; from = at + 1)
        parts.push_back(s.substr(from, at - from));
    // The tail after the last "#" is added even when empty, so "" gives one part and "1##3" gives
    // "1", "", "3".
    parts.push_back(s.substr(from));
    return parts;
}

// A decimal number text (surrounding spaces allowed); none otherwise.
std::optional<float> parseNumber(const std::string& part) {
    const std::size_t b = part.find_first_not_of(' ');
    // Also guarantees that number below is not empty when front() reads it.
    if (b == std::string::npos) return std::nullopt;
    const std::size_t e = part.find_last_not_of(' ') + 1;
    std::string_view number(part.data() + b, e - b);
    if (number.front() == '+') number.remove_prefix(1);
    return engine::parseFloat(number);
}

// Seconds from 0001-01-01 to 1970-01-01 in the proleptic Gregorian calendar.
constexpr std::int64_t kSecondsYear1ToUnix = 62135596800LL;

}  // namespace

bool QZGameUtils::isNull(const std::string* x) { return x == nullptr || x->empty(); }

bool QZGameUtils::isNull(const std::optional<std::string>& x) { return !x || x->empty(); }

float QZGameUtils::ClampScale(float ratio, float starta, float enda, float startb, float endb) {
    if (starta == enda) return startb;
    // std::clamp needs its low bound first, so a descending range is ordered here; the formula
    // below keeps the original order. Ratio 15 from 20..10 onto 0..1 gives (15 - 20) / (10 - 20) =
    // 0.5.
    const float clamped = std::clamp(ratio, std::min(starta, enda), std::max(starta, enda));
    return startb + (endb - startb) * (clamped - starta) / (enda - starta);
}

std::string QZGameUtils::FormatTimeWithHour(std::int64_t time) {
    // Hours do not wrap at a day: 360000 gives "100:00:00". Division and % truncate toward zero,
    // so a negative time puts the sign on each nonzero field.
    return twoDigits(time / 3600) + ":" + twoDigits((time % 3600) / 60) + ":" + twoDigits(time % 60);
}

std::string QZGameUtils::FormatTimeWithMinute(std::int32_t time) {
    const std::int32_t inHour = time % 3600;
    return twoDigits(inHour / 60) + ":" + twoDigits(inHour % 60);
}

std::string QZGameUtils::GetFloatString(float x) {
    const float mag = std::fabs(x);
    if (std::isnan(mag)) return "0.0";
    if (mag >= 2147483648.0f) return std::to_string(std::numeric_limits<std::int32_t>::max()) + ".0";
    const std::int32_t whole = static_cast<std::int32_t>(mag);
    const float rest = (mag - static_cast<float>(whole)) * 10.0f;
    const int digit = std::clamp(static_cast<int>(rest), 0, 9);
    return std::to_string(whole) + "." + std::to_string(digit);
}

std::int32_t QZGameUtils::GetNext(std::int32_t current, std::int32_t adder, std::int32_t total) {
    // Wrapping 32-bit sum, as the counters of the game overflow.
    const auto wrap = [](std::int64_t v) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(v)); };
    if (total == 0) return wrap(std::int64_t{current} + adder);
    if (total == -1) return 0;  // x mod -1; avoids the overflow of INT_MIN % -1
    // Adding total lets a step back from 0 wrap: GetNext(0, -1, 5) is 4 % 5 = 4. The result takes
    // the sign of the wrapped sum, so GetNext(0, -6, 5) is -1.
    return wrap(std::int64_t{current} + adder + total) % total;
}

std::int64_t QZGameUtils::GetTimeNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_gmtoff includes daylight saving, so the result jumps when the local offset changes.
    return static_cast<std::int64_t>(now) + local.tm_gmtoff + kSecondsYear1ToUnix;
}

std::string QZGameUtils::ColorToString(const engine::Color& color) {
    // Channels are not clamped to 0..1: 0.5 gives 127 and 2.0 gives 510.
    return std::to_string(truncToInt(color.r * 255)) + "#" + std::to_string(truncToInt(color.g * 255)) + "#" +
           std::to_string(truncToInt(color.b * 255)) + "#" + std::to_string(truncToInt(color.a * 255));
}

engine::Color QZGameUtils::StringToColor(const std::optional<std::string>& str) {
    const engine::Color black = engine::Color::black();
    if (isNull(str)) return black;
    const std::vector<std::string> parts = splitHash(*str);
    const float fallback[4] = {black.r, black.g, black.b, black.a};
    float channel[4];
    bool complete = true;
    for (std::size_t i = 0; i < 4; ++i) {
        // Each channel falls back separately: "255##0" keeps red and blue, while green becomes 0
        // and alpha 1, with one warning for the whole text.
        std::optional<float> v = i < parts.size() ? parseNumber(parts[i]) : std::nullopt;
        complete = complete && v.has_value();
        channel[i] = v ? *v / 255.0f : fallback[i];
    }
    if (!complete) engine::Log::warning("StringToColor: \"" + *str + "\" is not an r#g#b#a colour text");
    return {channel[0], channel[1], channel[2], channel[3]};
}
