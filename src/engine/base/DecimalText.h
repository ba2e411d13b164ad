#pragma once

#include <optional>
#include <string_view>

namespace engine {

// Strict decimal numbers, the same in every build: the whole text must be
// [-]digits[.digits][(e|E)[+|-]digits] with at least one mantissa digit (".5" and
// "5." count); no spaces, no '+' in front, no hexadecimal, no "inf" or "nan".
// The value is the nearest one of the type; none when the text is not such a
// number or the value is out of the type's range (infinite, or zero from a
// non-zero number).
std::optional<double> parseDouble(std::string_view text);
std::optional<float> parseFloat(std::string_view text);

}  // namespace engine
