#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace engine {

// How the picture pack lays out a picture's pixels, all lossless: three layouts
// that are then deflated, and a model of our own; the writer keeps the smallest.
enum class PictureCoding : std::uint8_t {
    Plain = 0,     // the RGBA pixels as they are: long runs of one colour
    Filtered = 1,  // PNG's row filters (below): smooth gradients
    Palette = 2,   // u8 colour count - 1, the colours (RGBA), then one index byte a pixel:
                   // drawings of few colours, such as one colour at many coverages
    Modelled = 3,  // engine/image/PixelModel.h, not deflated: most drawings
};
inline constexpr std::uint8_t kPictureCodings = 4;

// One way of laying out a picture's pixels.
struct CodedPicture {
    PictureCoding coding;
    std::vector<std::uint8_t> bytes;
};
// The layouts for deflate worth trying for an RGBA picture: plain, the row filters
// chosen row by row and each filter for every row, and a palette when there are
// 256 colours or fewer.
std::vector<CodedPicture> encodePicture(std::span<const std::uint8_t> rgba, int width, int height);
// Undoes a layout for deflate into rgba (width * height * 4 bytes); false when the bytes do not fit.
bool decodePicture(PictureCoding coding, std::span<const std::uint8_t> coded, int width, int height,
                   std::span<std::uint8_t> rgba);
// The most bytes a picture of that size takes in any coding.
inline std::size_t maxCodedSize(int width, int height) {
    return 1 + 256 * 4 + static_cast<std::size_t>(height) * (1 + static_cast<std::size_t>(width) * 4);
}

// The row filters, as PNG has them for 4-byte pixels: each row is stored as one
// filter byte (0 none, 1 left, 2 up, 3 average, 4 Paeth) and the differences of
// its bytes from what the filter predicts.

// The rows of an RGBA picture filtered, (1 + width * 4) bytes a row, each row with
// the filter that leaves the smallest differences, or with the one filter given.
std::vector<std::uint8_t> filterRows(std::span<const std::uint8_t> rgba, int width, int height, int only = -1);
// Undoes filterRows into rgba (width * height * 4 bytes); false when a row names an unknown filter.
bool unfilterRows(std::span<const std::uint8_t> rows, int width, int height, std::span<std::uint8_t> rgba);
// The size of a picture's filtered rows.
inline std::size_t filteredSize(int width, int height) {
    return static_cast<std::size_t>(height) * (1 + static_cast<std::size_t>(width) * 4);
}

}  // namespace engine
