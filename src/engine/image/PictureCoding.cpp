/*
 * Lays RGBA pixels out in several lossless ways for a later compressor, and turns such a layout
 * back into pixels. encodePicture returns the candidates and the caller picks one; it must keep
 * the coding, width and height beside the bytes, which do not carry them. decodePicture checks the
 * sizes and calls the matching inverse. filterRows and unfilterRows share predict, so a change
 * there makes rows filtered earlier decode wrongly.
 */
#include "engine/image/PictureCoding.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>

namespace engine {

namespace {

constexpr std::size_t kPixel = 4;
// Numbered 0 to 4 as in PNG: none, left, up, average and Paeth.
constexpr int kFilters = 5;

// Picks the neighbour closest to left + up - upLeft. With left 10, up 20 and upLeft 10 the
// estimate is 20, so up wins. Ties go to left, then up, and decoding depends on that order.
std::uint8_t paeth(int left, int up, int upLeft) {
    const int p = left + up - upLeft;
    const int pa = std::abs(p - left), pb = std::abs(p - up), pc = std::abs(p - upLeft);
    if (pa <= pb && pa <= pc) return static_cast<std::uint8_t>(left);
    return static_cast<std::uint8_t>(pb <= pc ? up : upLeft);
}

// What filter predicts for byte i of a row, given the row so far and the one above
// (all zeros above the first row).
std::uint8_t predict(int filter, const std::uint8_t* row, const std::uint8_t* above, std::size_t i) {
    // Four bytes back is the same channel of the previous pixel; the first pixel has none and
    // counts as 0.
    const int left = i >= kPixel ? row[i - kPixel] : 0;
    const int up = above[i];
    const int upLeft = i >= kPixel ? above[i - kPixel] : 0;
    switch (filter) {
        case 1: return static_cast<std::uint8_t>(left);
        case 2: return static_cast<std::uint8_t>(up);
        case 3: return static_cast<std::uint8_t>((left + up) / 2);
        case 4: return paeth(left, up, upLeft);
        default: return 0;
    }
}

}  // namespace

// With only negative, the cheapest filter is chosen for each row; from 0 to 4, that filter is used
// throughout. An output row is its filter number followed by stride differences.
std::vector<std::uint8_t> filterRows(std::span<const std::uint8_t> rgba, int width, int height, int only) {
    const std::size_t stride = static_cast<std::size_t>(width) * kPixel;
    std::vector<std::uint8_t> out(filteredSize(width, height));
    const std::vector<std::uint8_t> zeros(stride, 0);
    std::array<std::vector<std::uint8_t>, kFilters> tries;
    for (auto& t : tries) t.resize(stride);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = rgba.data() + static_cast<std::size_t>(y) * stride;
        const std::uint8_t* above = y > 0 ? row - stride : zeros.data();
        int best = 0;
        long bestCost = -1;
        for (int f = 0; f < kFilters; ++f) {
            if (only >= 0 && f != only) continue;
            long cost = 0;
            for (std::size_t i = 0; i < stride; ++i) {
                // The difference wraps at 256 and loses nothing: 5 - 250 is stored as 11, and 11 +
                // 250 wraps back to 5.
                const auto d = static_cast<std::uint8_t>(row[i] - predict(f, row, above, i));
                tries[static_cast<std::size_t>(f)][i] = d;
                // Counts a difference by its distance from zero in either direction, so 250, which
                // stands for -6, costs 6.
                cost += d < 128 ? d : 256 - d;
            }
            // A tie keeps the lower filter number; -1 marks that no filter has been tried yet.
            if (bestCost < 0 || cost < bestCost) {
                best = f;
                bestCost = cost;
            }
        }
        std::uint8_t* target = out.data() + static_cast<std::size_t>(y) * (stride + 1);
        target[0] = static_cast<std::uint8_t>(best);
        std::memcpy(target + 1, tries[static_cast<std::size_t>(best)].data(), stride);
    }
    return out;
}

bool unfilterRows(std::span<const std::uint8_t> rows, int width, int height, std::span<std::uint8_t> rgba) {
    const std::size_t stride = static_cast<std::size_t>(width) * kPixel;
    // Checked first, because the row pointers below are computed from width and height alone.
    if (rows.size() != filteredSize(width, height) || rgba.size() != stride * static_cast<std::size_t>(height))
        return false;
    const std::vector<std::uint8_t> zeros(stride, 0);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* source = rows.data() + static_cast<std::size_t>(y) * (stride + 1);
        const int filter = source[0];
        // The filter number comes from the data. On false, the rows before this one have already
        // been written to rgba.
        if (filter >= kFilters) return false;
        std::uint8_t* row = rgba.data() + static_cast<std::size_t>(y) * stride;
        const std::uint8_t* above = y > 0 ? row - stride : zeros.data();
        ++source;
        if (filter == 0) {
            std::memcpy(row, source, stride);
            continue;
        }
        // Must go from left to right and top to bottom, because predict reads bytes already
        // restored in this row and the one above.
        for (std::size_t i = 0; i < stride; ++i)
            row[i] = static_cast<std::uint8_t>(source[i] + predict(filter, row, above, i));
    }
    return true;
}

namespace {

// The pixel's first byte lands in the lowest bits, so writing a colour out lowest byte first
// restores its order.
std::uint32_t pixelAt(std::span<const std::uint8_t> rgba, std::size_t i) {
    return std::uint32_t{rgba[i]} | std::uint32_t{rgba[i + 1]} << 8 | std::uint32_t{rgba[i + 2]} << 16 |
           std::uint32_t{rgba[i + 3]} << 24;
}

// The layout is the colour count less one, the colours, then one index per pixel: 100 pixels in 3
// colours take 1 + 12 + 100 = 113 bytes. Needs at least one pixel, since colours[0] is read.
std::optional<std::vector<std::uint8_t>> encodePalette(std::span<const std::uint8_t> rgba) {
    constexpr std::size_t kMaxColours = 256;
    std::vector<std::uint32_t> colours;
    for (std::size_t i = 0; i < rgba.size(); i += kPixel) {
        const std::uint32_t c = pixelAt(rgba, i);
        if (std::find(colours.begin(), colours.end(), c) != colours.end()) continue;
        // The 257th colour ends the attempt, as an index must fit one byte.
        if (colours.size() == kMaxColours) return std::nullopt;
        colours.push_back(c);
    }
    // The binary search for indices below needs this order.
    std::sort(colours.begin(), colours.end());
    std::vector<std::uint8_t> out;
    out.reserve(1 + colours.size() * kPixel + rgba.size() / kPixel);
    out.push_back(static_cast<std::uint8_t>(colours.size() - 1));
    for (const std::uint32_t c : colours)
        for (int k = 0; k < 4; ++k) out.push_back(static_cast<std::uint8_t>(c >> (8 * k)));
    // Starts as the colour of index 0, so the pair agrees from the beginning; a run of equal
    // pixels then skips the search.
    std::uint32_t last = colours[0];
    std::uint8_t index = 0;
    for (std::size_t i = 0; i < rgba.size(); i += kPixel) {
        const std::uint32_t c = pixelAt(rgba, i);
        if (c != last) {
            last = c;
            index = static_cast<std::uint8_t>(std::lower_bound(colours.begin(), colours.end(), c) - colours.begin());
        }
        out.push_back(index);
    }
    return out;
}

bool decodePalette(std::span<const std::uint8_t> coded, std::span<std::uint8_t> rgba) {
    if (coded.empty()) return false;
    const std::size_t colours = std::size_t{coded[0]} + 1, pixels = rgba.size() / kPixel;
    // An exact match, so the palette and the indices both lie within coded.
    if (coded.size() != 1 + colours * kPixel + pixels) return false;
    const std::uint8_t* palette = coded.data() + 1;
    const std::uint8_t* indices = palette + colours * kPixel;
    for (std::size_t p = 0; p < pixels; ++p) {
        // With fewer than 256 colours an index byte can point past the palette.
        if (indices[p] >= colours) return false;
        std::memcpy(rgba.data() + p * kPixel, palette + std::size_t{indices[p]} * kPixel, kPixel);
    }
    return true;
}

}  // namespace

std::vector<CodedPicture> encodePicture(std::span<const std::uint8_t> rgba, int width, int height) {
    std::vector<CodedPicture> tries;
    tries.push_back({PictureCoding::Plain, {rgba.begin(), rgba.end()}});
    // Starts at -1 for the version that chooses by row, followed by one version for each filter.
    for (int only = -1; only < kFilters; ++only)
        tries.push_back({PictureCoding::Filtered, filterRows(rgba, width, height, only)});
    if (auto palette = encodePalette(rgba)) tries.push_back({PictureCoding::Palette, std::move(*palette)});
    return tries;
}

bool decodePicture(PictureCoding coding, std::span<const std::uint8_t> coded, int width, int height,
                   std::span<std::uint8_t> rgba) {
    // Checked here for every coding, as decodePalette takes its pixel count from rgba alone.
    if (rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * kPixel) return false;
    switch (coding) {
        case PictureCoding::Plain:
            if (coded.size() != rgba.size()) return false;
            std::memcpy(rgba.data(), coded.data(), rgba.size());
            return true;
        case PictureCoding::Filtered: return unfilterRows(coded, width, height, rgba);
        case PictureCoding::Palette: return decodePalette(coded, rgba);
        // These bytes come from encodePixels, not from encodePicture, so they have no inverse
        // here.
        case PictureCoding::Modelled: return false;
    }
    return false;
}

}  // namespace engine
