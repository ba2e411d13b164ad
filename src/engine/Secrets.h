#pragma once

#include <string>
#include <string_view>

namespace engine {

// Values that must never reach a log line (write codes, keys). Every log line
// goes through mask() before any sink sees it, so a URL or error text that
// carries a registered value is logged with "***" in its place.
// Main thread only, like the log.
class Secrets {
public:
    // Registers a value to mask; empty values are ignored.
    static void add(std::string value);
    // text with every registered value replaced by "***".
    static std::string mask(std::string_view text);
    // True when text holds a registered value.
    static bool contains(std::string_view text);
    // Forgets every value (tests).
    static void clear();
};

}  // namespace engine
