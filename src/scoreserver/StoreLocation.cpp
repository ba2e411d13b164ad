/*
 * Recognises PostgreSQL URIs and hides their passwords, both in the URI itself and in other text
 * that quotes it. Both maskers get the password positions from passwordSpans and return their
 * input unchanged for a location that is not such a URI.
 */
#include "scoreserver/StoreLocation.h"

#include <vector>

namespace scoreserver {

namespace {

constexpr std::string_view kMask = "****";
constexpr std::string_view kPasswordParameter = "password=";

// Where the scheme ends ("://"), or npos.
std::size_t authorityStart(std::string_view uri) {
    std::size_t at = uri.find("://");
    return at == std::string_view::npos ? at : at + 3;
}

// The spans [begin, end) of every password the URI carries.
std::vector<std::pair<std::size_t, std::size_t>> passwordSpans(std::string_view uri) {
    std::vector<std::pair<std::size_t, std::size_t>> spans;
    std::size_t start = authorityStart(uri);
    if (start == std::string_view::npos) return spans;
    // user:password@ comes before the first '@' of the authority; a '/' or '?' ends the authority.
    std::size_t at = uri.find('@', start);
    std::size_t authorityEnd = uri.find_first_of("/?", start);
    if (at != std::string_view::npos && (authorityEnd == std::string_view::npos || at < authorityEnd)) {
        std::size_t colon = uri.find(':', start);
        if (colon != std::string_view::npos && colon < at) spans.emplace_back(colon + 1, at);
    }
    for (std::size_t q = uri.find(kPasswordParameter, start); q != std::string_view::npos;
         q = uri.find(kPasswordParameter, q + 1)) {
        char before = q > 0 ? uri[q - 1] : '?';
        // Only a whole parameter name counts, so the match must follow '?' or '&'.
        if (before != '?' && before != '&') continue;
        std::size_t begin = q + kPasswordParameter.size();
        std::size_t end = uri.find('&', begin);
        spans.emplace_back(begin, end == std::string_view::npos ? uri.size() : end);
    }
    return spans;
}

}  // namespace

bool isPostgresUri(std::string_view location) {
    return location.starts_with("postgresql://") || location.starts_with("postgres://");
}

std::string maskedLocation(std::string_view location) {
    if (!isPostgresUri(location)) return std::string(location);
    std::string shown(location);
    auto spans = passwordSpans(location);
    // From the back, so that earlier spans keep their offsets.
    for (auto it = spans.rbegin(); it != spans.rend(); ++it)
        shown.replace(it->first, it->second - it->first, kMask);
    return shown;
}

std::string withoutPassword(std::string text, std::string_view location) {
    if (!isPostgresUri(location)) return text;
    for (auto [begin, end] : passwordSpans(location)) {
        std::string_view password = location.substr(begin, end - begin);
        // An empty string is found at every position, so the loop below would insert masks without
        // end.
        if (password.empty()) continue;
        // The search resumes behind the inserted mask; otherwise a password of "*" would be found
        // again inside it forever.
        for (auto at = text.find(password); at != std::string::npos;
             at = text.find(password, at + kMask.size()))
            text.replace(at, password.size(), kMask);
    }
    return text;
}

}  // namespace scoreserver
