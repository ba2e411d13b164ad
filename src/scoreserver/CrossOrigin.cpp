#include "scoreserver/CrossOrigin.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace scoreserver {

namespace {

constexpr const char* kPreflightMaxAgeSeconds = "86400";

// Header names separated by commas and spaces: safe to echo back as the allowed ones.
bool isHeaderNameList(const std::string& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '-' || c == '_' || c == ',' || c == ' ';
    });
}

}  // namespace

void allowAnyOrigin(httplib::Response& res) { res.set_header("Access-Control-Allow-Origin", "*"); }

void answerPreflight(const httplib::Request& req, httplib::Response& res) {
    allowAnyOrigin(res);
    res.status = 204;
    res.set_header("Access-Control-Allow-Methods", "GET, HEAD, OPTIONS");
    std::string asked = req.get_header_value("Access-Control-Request-Headers");
    if (isHeaderNameList(asked)) res.set_header("Access-Control-Allow-Headers", asked);
    // A page on a public address asking this machine on the home network.
    if (req.get_header_value("Access-Control-Request-Private-Network") == "true")
        res.set_header("Access-Control-Allow-Private-Network", "true");
    res.set_header("Access-Control-Max-Age", kPreflightMaxAgeSeconds);
}

}  // namespace scoreserver
