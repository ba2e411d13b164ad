#include "scoreserver/AcceptEncoding.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace scoreserver {

namespace {

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

bool sameToken(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

// The weight of one "coding;q=0.5" item: 1 without q, 0 for one that does not read.
double weightOf(std::string_view parameters) {
    for (std::size_t at = 0; at < parameters.size();) {
        std::size_t end = std::min(parameters.find(';', at), parameters.size());
        std::string_view parameter = trimmed(parameters.substr(at, end - at));
        if (parameter.size() > 2 && (parameter[0] == 'q' || parameter[0] == 'Q') && parameter[1] == '=') {
            // q is 0 to 1 with up to three decimals: read as thousandths.
            std::string_view value = parameter.substr(2);
            int whole = 0;
            auto [rest, ec] = std::from_chars(value.data(), value.data() + value.size(), whole);
            if (ec != std::errc() || whole < 0) return 0;
            int thousandths = 0, scale = 100;
            if (rest != value.data() + value.size() && *rest == '.') {
                for (++rest; rest != value.data() + value.size() && scale > 0; ++rest, scale /= 10) {
                    if (*rest < '0' || *rest > '9') return 0;
                    thousandths += (*rest - '0') * scale;
                }
            }
            return whole + thousandths / 1000.0;
        }
        at = end + 1;
    }
    return 1;
}

}  // namespace

bool acceptsEncoding(std::string_view header, std::string_view coding) {
    double named = -1, wildcard = -1;
    for (std::size_t at = 0; at <= header.size();) {
        std::size_t end = std::min(header.find(',', at), header.size());
        std::string_view item = header.substr(at, end - at);
        std::size_t semicolon = std::min(item.find(';'), item.size());
        std::string_view token = trimmed(item.substr(0, semicolon));
        double weight = semicolon < item.size() ? weightOf(item.substr(semicolon + 1)) : 1;
        if (sameToken(token, coding)) named = weight;
        else if (token == "*") wildcard = weight;
        at = end + 1;
    }
    return named >= 0 ? named > 0 : wildcard > 0;
}

}  // namespace scoreserver
