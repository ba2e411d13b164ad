#pragma once

#include <string>
#include <string_view>

namespace promote {

// The UTF-16 code units of UTF-8 text; a byte that starts no valid sequence becomes U+FFFD.
std::u16string toUtf16(std::string_view utf8);

// The cache file name of a picture address: two accumulators of 5381 walk its
// UTF-16 code units in pairs (x 33, XOR the unit; the first unit of a pair
// feeds a, the second b) until the end or a unit of 0; the name is the signed
// 32-bit a + b x 1566083941 in decimal ("abc" -> "1099313834").
std::string cacheName(std::string_view url);

}  // namespace promote
