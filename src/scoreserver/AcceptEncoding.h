#pragma once

#include <string_view>

namespace scoreserver {

// Whether an Accept-Encoding header value allows coding ("br", "gzip"): named or matched
// by "*", with a weight above 0.
bool acceptsEncoding(std::string_view header, std::string_view coding);

}  // namespace scoreserver
