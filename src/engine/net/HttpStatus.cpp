/*
 * Builds the error text for an HTTP reply, filling in what the status line lacks.
 */
#include "engine/net/HttpStatus.h"

#include <map>

namespace engine {

namespace {

const char* reasonPhrase(long code) {
    static const std::map<long, const char*> phrases = {
        {400, "Bad Request"},
        {401, "Unauthorized"},
        {403, "Forbidden"},
        {404, "Not Found"},
        {405, "Method Not Allowed"},
        {408, "Request Timeout"},
        {409, "Conflict"},
        {410, "Gone"},
        {429, "Too Many Requests"},
        {500, "Internal Server Error"},
        {501, "Not Implemented"},
        {502, "Bad Gateway"},
        {503, "Service Unavailable"},
        {504, "Gateway Timeout"},
    };
    auto it = phrases.find(code);
    // Codes outside the table read "Error", so the text always ends in some phrase.
    return it == phrases.end() ? "Error" : it->second;
}

}  // namespace

std::string httpStatusError(const std::string& statusLine, long code) {
    std::string line = statusLine.empty() ? "HTTP/1.1 " + std::to_string(code) : statusLine;
    // Equal positions mean at most one space, hence no phrase: "HTTP/2 404" gains " Not Found",
    // while "HTTP/1.1 404 Not Found" stays as sent.
    if (line.find(' ') == line.rfind(' ')) line += std::string(" ") + reasonPhrase(code);
    return line;
}

}  // namespace engine
