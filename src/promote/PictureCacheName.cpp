/*
 * Turns a picture address into a decimal file name by decoding UTF-8 into UTF-16 units and hashing
 * those. Malformed bytes become U+FFFD instead of failing. Cached pictures are found by this name
 * alone, so a change to the decoding or the hash orphans existing files.
 */
#include "promote/PictureCacheName.h"

#include <cstdint>

namespace promote {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one code point at i (advancing i); kReplacement for a bad sequence.
char32_t nextCodePoint(std::string_view s, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = byte(i++);
    if (lead < 0x80) return lead;
    int extra = 0;
    char32_t cp = 0;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        cp = lead & 0x07;
    } else {
        return kReplacement;
    }
    for (int k = 0; k < extra; ++k) {
        // The byte that breaks a sequence is not consumed but read again as a new start: C3 41
        // gives U+FFFD, then "A".
        if (i >= s.size() || (byte(i) & 0xC0) != 0x80) return kReplacement;
        cp = (cp << 6) | (byte(i++) & 0x3F);
    }
    // Smallest code point for each count of extra bytes; C0 80 decodes to 0, below 0x80, and is
    // rejected as overlong.
    static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return kReplacement;
    return cp;
}

}  // namespace

std::u16string toUtf16(std::string_view utf8) {
    std::u16string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t cp = nextCodePoint(utf8, i);
        if (cp < 0x10000) {
            out.push_back(static_cast<char16_t>(cp));
        } else {
            // U+1F600 leaves 0xF600, which splits into D83D and DE00.
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        }
    }
    return out;
}

std::string cacheName(std::string_view url) {
    const std::u16string units = toUtf16(url);
    std::uint32_t a = 5381, b = 5381;
    for (std::size_t i = 0; i < units.size() && units[i] != 0; i += 2) {
        a = (a * 33u) ^ units[i];
        // An odd last unit feeds a alone: "a" gives a = 177604, b = 5381 and the name "372029373".
        if (i + 1 >= units.size() || units[i + 1] == 0) break;
        b = (b * 33u) ^ units[i + 1];
    }
    const std::uint32_t sum = a + b * 1566083941u;
    return std::to_string(static_cast<std::int32_t>(sum));
}

}  // namespace promote
