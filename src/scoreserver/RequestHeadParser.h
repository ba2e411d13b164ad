#pragma once

#include <string>
#include <string_view>

#include "scoreserver/HttpRequest.h"

namespace scoreserver {

// What reading a complete request head gave: 0 and a request, or the status to refuse it with.
struct ParsedHead {
    int refusal = 0;      // 400, 413 or 505; 0 when the head is fine
    std::string problem;  // why, one line of text
    bool keepAlive = true;
};

// Reads head (the request line and header lines up to and with the empty line) into
// request's method, target and headers.
ParsedHead parseRequestHead(std::string_view head, HttpRequest& request);

// The method and target of the request line at the start of bytes, as far as they can be
// told, for the log line of a head that was refused before it was read.
void roughRequestLine(std::string_view bytes, std::string& method, std::string& target);

}  // namespace scoreserver
