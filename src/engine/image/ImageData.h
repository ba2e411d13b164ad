#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace engine {

// A decoded picture: 8-bit RGBA pixels, rows top to bottom, no padding.
struct ImageData {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    // True when the size is positive and the pixel buffer matches it.
    bool valid() const;
};

// Most pixels a decoded picture may have (4096 x 4096, 64 MiB of RGBA).
inline constexpr std::uint64_t kMaxImagePixels = 4096ull * 4096ull;

// Decodes PNG or JPEG bytes; an invalid image when they are neither, when the picture
// has more than kMaxImagePixels, or when its compressed data is broken.
ImageData decodeImage(std::span<const std::uint8_t> bytes);
// Reads and decodes a picture file; an invalid image when it is missing or undecodable.
ImageData loadImageFile(const std::filesystem::path& file);
// Encodes a valid image as PNG; empty for an invalid one.
std::vector<std::uint8_t> encodePng(const ImageData& image);
// Writes the image as a PNG file, replacing any file there only once the whole
// picture is written (through FILE.tmp); false, with nothing left behind, when that failed.
bool writePngFile(const std::filesystem::path& file, const ImageData& image);

}  // namespace engine
