#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace scoreserver {

// One request head as the HTTP layer read it (requests carry no body).
struct HttpRequest {
    std::string method;         // "GET", "HEAD", ...
    std::string target;         // the raw path and query of the request line
    std::string remoteAddress;  // the peer's address, as text
    std::string clientKey;      // what limits count by: the address, an IPv6 one cut to its /64
    std::vector<std::pair<std::string, std::string>> headers;  // names in lower case, in order

    // The value of the first header named lowerName; "" when there is none.
    std::string_view header(std::string_view lowerName) const {
        for (const auto& [name, value] : headers)
            if (name == lowerName) return value;
        return {};
    }
};

}  // namespace scoreserver
