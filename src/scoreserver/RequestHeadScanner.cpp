#include "scoreserver/RequestHeadScanner.h"

#include <algorithm>

namespace scoreserver {

namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kHeadEnd = "\r\n\r\n";

}  // namespace

RequestHeadScanner::State RequestHeadScanner::scan(std::string_view buffered) {
    if (lineEnd_ == std::string_view::npos) {
        // A CRLF may straddle the last piece and this one.
        std::size_t from = scanned_ > 0 ? scanned_ - 1 : 0;
        lineEnd_ = buffered.find(kLineEnd, from);
        if (lineEnd_ == std::string_view::npos) {
            scanned_ = buffered.size();
            return buffered.size() > kMaxRequestLineBytes ? State::LineTooLong : State::Incomplete;
        }
        if (lineEnd_ > kMaxRequestLineBytes) return State::LineTooLong;
        scanned_ = lineEnd_;
    }
    // The head ends at the first empty line: right after the request line when it has no headers.
    std::size_t from = std::max(lineEnd_, scanned_ >= 3 ? scanned_ - 3 : 0);
    std::size_t headEnd = buffered.find(kHeadEnd, from);
    std::size_t headersStart = lineEnd_ + kLineEnd.size();
    if (headEnd == std::string_view::npos) {
        scanned_ = buffered.size();
        return buffered.size() - headersStart > kMaxHeaderBytes + kLineEnd.size() ? State::HeadersTooLarge
                                                                                  : State::Incomplete;
    }
    if (headEnd + kLineEnd.size() - headersStart > kMaxHeaderBytes) return State::HeadersTooLarge;
    headBytes_ = headEnd + kHeadEnd.size();
    return State::Complete;
}

}  // namespace scoreserver
