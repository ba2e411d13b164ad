/*
 * Replaces control bytes one for one, so a line break cannot split a log line.
 */
#include "scoreserver/PrintableText.h"

namespace scoreserver {

std::string printableText(std::string_view text, std::size_t limit) {
    std::string out;
    for (char c : text.substr(0, limit)) {
        // A signed char from 0x80 up would be negative and compare below 0x20.
        auto b = static_cast<unsigned char>(c);
        out += b < 0x20 || b == 0x7F ? '?' : c;
    }
    if (text.size() > limit) out += "...";
    return out;
}

}  // namespace scoreserver
