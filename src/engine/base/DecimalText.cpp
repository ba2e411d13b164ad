#include "engine/base/DecimalText.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace engine {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Digits from i on; returns how many there were.
std::size_t skipDigits(std::string_view text, std::size_t& i) {
    const std::size_t from = i;
    while (i < text.size() && isDigit(text[i])) ++i;
    return i - from;
}

// Checks the grammar; nonZero tells whether a mantissa digit other than 0 was seen.
bool wellFormed(std::string_view text, bool& nonZero) {
    std::size_t i = 0;
    if (i < text.size() && text[i] == '-') ++i;
    const std::size_t mantissaStart = i;
    std::size_t digits = skipDigits(text, i);
    if (i < text.size() && text[i] == '.') {
        ++i;
        digits += skipDigits(text, i);
    }
    if (digits == 0) return false;
    nonZero =
        text.substr(mantissaStart, i - mantissaStart).find_first_of("123456789") != std::string_view::npos;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        if (skipDigits(text, i) == 0) return false;
    }
    return i == text.size();
}

// The C library rounds correctly; the grammar check above keeps out everything
// else it would accept (spaces, hexadecimal, infinity).
template <class T>
std::optional<T> parse(std::string_view text, T (*convert)(const char*, char**)) {
    bool nonZero = false;
    if (!wellFormed(text, nonZero)) return std::nullopt;
    const std::string copy(text);
    const T value = convert(copy.c_str(), nullptr);
    if (std::isinf(value) || (value == 0 && nonZero)) return std::nullopt;
    return value;
}

}  // namespace

std::optional<double> parseDouble(std::string_view text) { return parse<double>(text, std::strtod); }

std::optional<float> parseFloat(std::string_view text) { return parse<float>(text, std::strtof); }

}  // namespace engine
