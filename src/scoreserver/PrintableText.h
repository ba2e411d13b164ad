#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace scoreserver {

// text as it may go into a log line: bytes below 0x20 and 0x7F become '?', and it is cut
// after limit bytes ("..." then).
std::string printableText(std::string_view text, std::size_t limit);

}  // namespace scoreserver
