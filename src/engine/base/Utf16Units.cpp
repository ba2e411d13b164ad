/*
 * Measures and cuts UTF-8 text in UTF-16 units; both functions walk the text one character at a
 * time through charAt, so they agree on what a character costs.
 */
#include "engine/base/Utf16Units.h"

namespace engine {

namespace {

// Bytes and UTF-16 units of the character that starts at text[at].
struct CharSize {
    std::size_t bytes;
    std::size_t units;
};

CharSize charAt(std::string_view text, std::size_t at) {
    auto lead = static_cast<unsigned char>(text[at]);
    // The lead byte's high bits give the length: 0xE2 >> 4 is 0xE, so 3 bytes; a stray 0x80
    // matches nothing and gives 0.
    std::size_t need = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    // Stepping one byte past a broken or cut-off sequence keeps the callers' loops advancing.
    if (need == 0 || at + need > text.size()) return {1, 1};
    for (std::size_t i = 1; i < need; ++i)
        if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80) return {1, 1};
    return {need, need == 4 ? 2u : 1u};
}

}  // namespace

std::size_t utf16Length(std::string_view text) {
    std::size_t units = 0;
    for (std::size_t at = 0; at < text.size();) {
        CharSize c = charAt(text, at);
        at += c.bytes;
        units += c.units;
    }
    return units;
}

std::string cutToUtf16Units(std::string_view text, std::size_t maxUnits) {
    std::size_t units = 0, at = 0;
    while (at < text.size()) {
        CharSize c = charAt(text, at);
        // With maxUnits 2, "a" and an emoji would need 1 + 2 = 3 units, so the cut falls after
        // "a".
        if (units + c.units > maxUnits) break;
        at += c.bytes;
        units += c.units;
    }
    return std::string(text.substr(0, at));
}

}  // namespace engine
