#pragma once

#include <cstddef>
#include <string_view>

namespace scoreserver {

// Finds where a request head ends in the bytes read so far, and whether it went past the
// size limits first. Bytes arrive in pieces, so each call scans only what is new.
class RequestHeadScanner {
public:
    static constexpr std::size_t kMaxRequestLineBytes = 8 * 1024;  // longer: 414
    static constexpr std::size_t kMaxHeaderBytes = 32 * 1024;      // header lines together; more: 431
    // The most a head can take in the buffer: longer ones are refused before this.
    static constexpr std::size_t kMaxHeadBytes = kMaxRequestLineBytes + kMaxHeaderBytes + 8;

    enum class State { Incomplete, Complete, LineTooLong, HeadersTooLarge };

    // Looks at buffered, which starts at the head and holds at least what the last call saw.
    State scan(std::string_view buffered);
    // The head's length, with its empty last line, once scan() said Complete.
    std::size_t headBytes() const { return headBytes_; }
    // Starts over for the next request.
    void reset() { *this = RequestHeadScanner(); }

private:
    std::size_t lineEnd_ = std::string_view::npos;  // where the request line's CRLF starts
    std::size_t scanned_ = 0;
    std::size_t headBytes_ = 0;
};

}  // namespace scoreserver
