#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// Lengths of UTF-8 text counted the way phone platforms count characters: in
// UTF-16 code units (one for most characters, two for those beyond U+FFFF,
// such as most emoji). A byte that does not start a valid UTF-8 sequence
// counts as one unit.

// Number of UTF-16 code units of text.
std::size_t utf16Length(std::string_view text);
// The longest start of text of at most maxUnits units; never splits a character
// (a two-unit character that would straddle the limit is left out whole).
std::string cutToUtf16Units(std::string_view text, std::size_t maxUnits);

}  // namespace engine
