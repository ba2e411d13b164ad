#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace scoreserver {

// Bounds on what a request may carry.
struct RequestLimits {
    std::size_t maxTargetBytes = 512;  // the whole path and query, as sent
    std::size_t maxNameBytes = 64;     // the name after URL decoding (20 UTF-16 units fit)
    int maxRows = 100;                 // a larger row count is cut to this
};

// "/lb/<privateCode>/add/<name>/<score>": store a score. Also "/lb/<privateCode>/add/<score>?name=<name>",
// the same with the name in the query, for clients whose URL rules would drop a name of "." or "..".
struct AddRequest {
    std::string code;   // as sent, not decoded
    std::string name;   // decoded once; '|' and control bytes replaced (see replyableName)
    std::int32_t score = 0;
};

// "/lb/<publicCode>/pipe/<n>": the best n rows.
struct PipeRequest {
    std::string code;
    int count = 0;  // already cut to maxRows
};

// A request the service refuses before looking at any board: the HTTP status and why.
struct BadRequest {
    int status = 400;
    std::string reason;
};

using ScoreRequest = std::variant<AddRequest, PipeRequest, BadRequest>;

// Reads a request target (path and optional query, exactly as on the request line).
// The query is read only for an add's name. Board codes are not checked here.
ScoreRequest parseScoreRequest(std::string_view target, const RequestLimits& limits = {});

// Decodes each %XX of text once into out; "+" stays "+". False for a broken escape.
bool percentDecode(std::string_view text, std::string& out);

// name with each '|' and each control byte (below 0x20, and 0x7F) turned into '_', so
// that a name cannot add a field or a line to a "name|score" reply.
std::string replyableName(std::string name);

}  // namespace scoreserver
