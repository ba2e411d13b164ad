// Request heads as any client may send them, arriving in pieces: the scanner finds the
// end of a head within its limits or refuses it, and the parser reads what it passed,
// never crashing and never reading past it.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "scoreserver/RequestHeadParser.h"
#include "scoreserver/RequestHeadScanner.h"

using scoreserver::RequestHeadScanner;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    RequestHeadScanner scanner;
    RequestHeadScanner::State state = RequestHeadScanner::State::Incomplete;
    std::size_t fed = 0;
    // Piece sizes come from the input itself, so splits inside "\r\n\r\n" are tried too.
    while (fed < bytes.size() && state == RequestHeadScanner::State::Incomplete) {
        fed = std::min(bytes.size(), fed + 1 + (static_cast<unsigned char>(bytes[fed]) & 0x1F));
        state = scanner.scan(bytes.substr(0, fed));
    }
    if (state == RequestHeadScanner::State::Complete) {
        std::size_t head = scanner.headBytes();
        fuzzCheck(head <= fed && head <= RequestHeadScanner::kMaxHeadBytes, "a head within what was read and the limits");
        fuzzCheck(bytes.substr(0, head).ends_with("\r\n\r\n"), "a head ends with an empty line");
        scoreserver::HttpRequest request;
        scoreserver::ParsedHead parsed = scoreserver::parseRequestHead(bytes.substr(0, head), request);
        fuzzCheck(parsed.refusal == 0 || !parsed.problem.empty(), "a refusal says why");
    }
    std::string method, target;
    scoreserver::roughRequestLine(bytes, method, target);
    fuzzCheck(target.size() <= RequestHeadScanner::kMaxRequestLineBytes + 1, "the logged target is bounded");
    return 0;
}
