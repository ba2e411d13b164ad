#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace engine {

// A lossless coding of RGBA pictures for flat, antialiased drawings, far smaller
// than deflate's: each byte is predicted from its left, upper and upper-left
// neighbours (the median edge predictor of lossless JPEG), and what is left is
// coded with an adaptive binary range coder whose contexts are the neighbours'
// flatness and whether the neighbouring predictions were right. A pixel whose
// four bytes are all predicted costs one decision, so the flat areas cost almost
// nothing; the smooth edges cost a few bits a byte.

// The coded bytes of width x height RGBA pixels (rows top to bottom).
std::vector<std::uint8_t> encodePixels(std::span<const std::uint8_t> rgba, int width, int height);
// Decodes the pixels a few rows at a time, so that a caller can spread the work.
// The coded bytes and rgba (width * height * 4 bytes) must outlive it.
class PixelDecoder {
public:
    PixelDecoder(std::span<const std::uint8_t> coded, int width, int height, std::span<std::uint8_t> rgba);
    ~PixelDecoder();
    PixelDecoder(const PixelDecoder&) = delete;
    PixelDecoder& operator=(const PixelDecoder&) = delete;
    // Decodes up to rows more rows; true once every row is decoded or the bytes ran out.
    bool decodeRows(int rows);
    // False once the coded bytes ran out early (or rgba has the wrong size).
    bool ok() const { return ok_; }

private:
    struct State;
    std::unique_ptr<State> state_;
    int height_;
    bool ok_ = true;
};

// Decodes into rgba (width * height * 4 bytes); false when the coded bytes run
// out early. Broken bytes give other pixels: the caller checks them.
bool decodePixels(std::span<const std::uint8_t> coded, int width, int height, std::span<std::uint8_t> rgba);

}  // namespace engine
