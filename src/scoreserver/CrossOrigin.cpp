/*
 * Judges from the Sec-Fetch-Site, Origin and Host headers whether a page of another origin is
 * asking, and builds the CORS headers that let such a page read replies. preflightReply calls
 * allowAnyOrigin itself, so a preflight carries the same origin header as any reply passed through
 * that function.
 */
#include "scoreserver/CrossOrigin.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace scoreserver {

namespace {

constexpr const char* kPreflightMaxAgeSeconds = "86400";

// Header names separated by commas and spaces: safe to echo back as the allowed ones.
bool isHeaderNameList(std::string_view text) {
    // Colons, CR and LF fail this test, so an echoed value cannot begin another header line; an
    // empty value fails too, and the preflight then names no allowed headers.
    return !text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '-' || c == '_' || c == ',' || c == ' ';
    });
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

}  // namespace

bool isCrossOrigin(const HttpRequest& request) {
    std::string_view site = request.header("sec-fetch-site");
    // Another subdomain of the same site is still another origin, so "same-site" counts as well;
    // other values leave the decision to Origin.
    if (site == "cross-site" || site == "same-site") return true;
    std::string_view origin = request.header("origin");
    if (origin.empty()) return false;
    for (std::string_view scheme : {"http://", "https://"}) {
        if (origin.starts_with(scheme)) return !equalsIgnoringCase(origin.substr(scheme.size()), request.header("host"));
    }
    return true;  // "null" (a sandboxed page or a file) or anything else
}

void allowAnyOrigin(HttpResponse& response) { response.headers.emplace_back("Access-Control-Allow-Origin", "*"); }

HttpResponse preflightReply(const HttpRequest& request, bool allowPrivateNetwork) {
    HttpResponse response;
    response.status = 204;
    allowAnyOrigin(response);
    response.headers.emplace_back("Access-Control-Allow-Methods", "GET, HEAD, OPTIONS");
    std::string_view asked = request.header("access-control-request-headers");
    if (isHeaderNameList(asked)) response.headers.emplace_back("Access-Control-Allow-Headers", std::string(asked));
    if (allowPrivateNetwork && request.header("access-control-request-private-network") == "true")
        response.headers.emplace_back("Access-Control-Allow-Private-Network", "true");
    response.headers.emplace_back("Access-Control-Max-Age", kPreflightMaxAgeSeconds);
    return response;
}

}  // namespace scoreserver
