#include "engine/image/PngPreflight.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/image/DeflateLimit.h"

namespace engine {

namespace {

constexpr std::array<std::uint8_t, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// The decoder's own limit on a side.
constexpr std::uint64_t kMaxSide = 1 << 24;
// Some writers leave a little extra after the pixels, which the decoder ignores.
constexpr std::uint64_t kSlackBytes = 64 * 1024;

std::uint32_t be32(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

struct Header {
    std::uint64_t width = 0, height = 0;
    std::uint64_t bitsPerPixel = 0;
    bool interlaced = false;
};

// What the chunks hold: the header, the pixel stream, and whether it is Apple's variant
// (a raw deflate stream without the zlib wrapper).
struct Chunks {
    std::optional<Header> header;
    std::vector<std::uint8_t> pixelStream;
    bool rawDeflate = false;
};

std::optional<Header> readHeader(const std::uint8_t* d, std::uint32_t length) {
    if (length < 13) return std::nullopt;
    static constexpr std::array<std::uint64_t, 7> kChannels{1, 0, 3, 1, 2, 0, 4};
    const std::uint8_t colourType = d[9];
    if (colourType >= kChannels.size() || kChannels[colourType] == 0) return std::nullopt;
    Header h;
    h.width = be32(d);
    h.height = be32(d + 4);
    h.bitsPerPixel = kChannels[colourType] * d[8];
    h.interlaced = d[12] != 0;
    return h;
}

std::optional<Chunks> readChunks(std::span<const std::uint8_t> bytes) {
    Chunks out;
    std::size_t at = kSignature.size();
    while (at < bytes.size()) {
        // A chunk is length, type, data and checksum; a cut-off one still tells the decoder its length.
        if (bytes.size() - at < 12) return std::nullopt;
        const std::uint32_t length = be32(&bytes[at]);
        if (length > bytes.size() - at - 12) return std::nullopt;
        const std::string_view type(reinterpret_cast<const char*>(&bytes[at + 4]), 4);
        const std::uint8_t* data = &bytes[at + 8];
        if (type == "IHDR" && !out.header) out.header = readHeader(data, length);
        if (type == "CgBI") out.rawDeflate = true;
        if (type == "IDAT") out.pixelStream.insert(out.pixelStream.end(), data, data + length);
        if (type == "IEND") break;
        at += 12 + std::size_t{length};
    }
    if (!out.header) return std::nullopt;
    return out;
}

std::uint64_t rowsBytes(std::uint64_t width, std::uint64_t height, std::uint64_t bitsPerPixel) {
    if (width == 0 || height == 0) return 0;
    return height * (1 + (width * bitsPerPixel + 7) / 8);
}

// The exact size of the inflated stream: each row (of each interlace pass) with its filter byte.
std::uint64_t inflatedSize(const Header& h) {
    if (!h.interlaced) return rowsBytes(h.width, h.height, h.bitsPerPixel);
    struct Pass {
        std::uint64_t x0, y0, dx, dy;
    };
    static constexpr std::array<Pass, 7> kPasses{
        {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4}, {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}}};
    std::uint64_t total = 0;
    for (const Pass& p : kPasses) {
        const std::uint64_t w = h.width > p.x0 ? (h.width - p.x0 + p.dx - 1) / p.dx : 0;
        const std::uint64_t rows = h.height > p.y0 ? (h.height - p.y0 + p.dy - 1) / p.dy : 0;
        total += rowsBytes(w, rows, h.bitsPerPixel);
    }
    return total;
}

}  // namespace

bool pngInflatesWithinItsSize(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < kSignature.size() || !std::equal(kSignature.begin(), kSignature.end(), bytes.begin()))
        return true;
    auto chunks = readChunks(bytes);
    if (!chunks) return false;
    const Header& h = *chunks->header;
    if (h.width == 0 || h.height == 0 || h.width > kMaxSide || h.height > kMaxSide) return false;
    const std::uint64_t size = inflatedSize(h);
    // The zlib wrapper is skipped rather than checked: the decoder does not check its checksum either.
    const std::size_t wrapper = chunks->rawDeflate ? 0 : 2;
    if (chunks->pixelStream.size() <= wrapper) return false;
    return deflateEndsWithin(std::span(chunks->pixelStream).subspan(wrapper), 2 * size + kSlackBytes);
}

}  // namespace engine
