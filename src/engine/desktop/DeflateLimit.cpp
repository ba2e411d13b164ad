/*
 * Runs a raw deflate stream through zlib, overwriting one scratch buffer and keeping only the
 * count of bytes produced.
 */
#include "engine/image/DeflateLimit.h"

#include <zlib.h>

#include <array>

namespace engine {

bool deflateEndsWithin(std::span<const std::uint8_t> stream, std::uint64_t limit) {
    if (stream.size() > UINT32_MAX) return false;
    z_stream zs{};
    if (inflateInit2(&zs, -MAX_WBITS) != Z_OK) return false;
    std::array<Bytef, 64 * 1024> scratch{};
    zs.next_in = const_cast<Bytef*>(stream.data());
    zs.avail_in = static_cast<uInt>(stream.size());
    std::uint64_t produced = 0;
    int rc = Z_OK;
    // One pass adds at most 65536 bytes, so a stream that runs past limit is given up at most one
    // buffer later.
    while (rc == Z_OK && produced <= limit) {
        zs.next_out = scratch.data();
        zs.avail_out = static_cast<uInt>(scratch.size());
        rc = inflate(&zs, Z_NO_FLUSH);
        produced += scratch.size() - zs.avail_out;
        if (rc == Z_BUF_ERROR) break;  // cut off before its end
    }
    inflateEnd(&zs);
    return rc == Z_STREAM_END && produced <= limit;
}

}  // namespace engine
