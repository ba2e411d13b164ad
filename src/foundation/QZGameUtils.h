#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/base/Math.h"

// General text, time, number and colour helpers; no state.
class QZGameUtils {
public:
    // True when x is absent or "".
    static bool isNull(const std::string* x);
    static bool isNull(const std::optional<std::string>& x);
    // ratio clamped into [starta, enda] (either order) and mapped linearly onto
    // [startb, endb]; startb when starta == enda (an empty range has no ratio).
    static float ClampScale(float ratio, float starta, float enda, float startb, float endb);
    // "H:MM:SS" style, every field at least two digits: 3725 -> "01:02:05".
    static std::string FormatTimeWithHour(std::int64_t time);
    // Minutes and seconds within the hour: 3725 -> "02:05".
    static std::string FormatTimeWithMinute(std::int32_t time);
    // Magnitude with one truncated decimal: -12.34 -> "12.3". NaN reads as 0;
    // beyond the 32-bit range the whole part stops at 2147483647 (digit 0).
    static std::string GetFloatString(float x);
    // Next index in a cycle of total: (current + adder + total) mod total, wrapping
    // in 32 bits; current + adder when total is 0, and 0 when total is -1.
    static std::int32_t GetNext(std::int32_t current, std::int32_t adder, std::int32_t total);
    // Local date and time as whole seconds since the start of 1 January of year 1.
    static std::int64_t GetTimeNow();
    // "r#g#b#a", each channel times 255 truncated toward zero (NaN as 0).
    static std::string ColorToString(const engine::Color& color);
    // Parses "r#g#b#a" (0..255 each, divided by 255). Absent or "" gives opaque
    // black. A missing or non-numeric part takes opaque black's value (0, alpha 1),
    // with a warning; parts beyond the fourth are ignored.
    static engine::Color StringToColor(const std::optional<std::string>& str);
};
