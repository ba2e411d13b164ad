/*
 * Manages the pixels a frame is drawn into, either its own vector or outside memory with its own
 * row spacing. row() hides the difference, so fill and toImage work row by row. resize and
 * useMemory both reset the clip to the whole buffer.
 */
#include "render/FrameBuffer.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "render/Sse2Ops.h"

namespace render {

PixelRect PixelRect::intersect(const PixelRect& o) const {
    int x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    int x1 = std::min(x + w, o.x + o.w), y1 = std::min(y + h, o.y + o.h);
    // Rectangles that merely touch count as empty: x 0 to 10 and x 10 to 20 share no pixel.
    if (x1 <= x0 || y1 <= y0) return {x0, y0, 0, 0};
    return {x0, y0, x1 - x0, y1 - y0};
}

void FrameBuffer::resize(int w, int h) {
    w = std::max(0, w);
    h = std::max(0, h);
    // At an unchanged size the buffer stays where it is, outside memory included, and keeps its
    // contents; only the clip is reset.
    if (w != width || h != height) {
        width = w;
        height = h;
        outside_ = nullptr;
        pixels.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
    }
    clip = {0, 0, w, h};
}

void FrameBuffer::useMemory(std::uint32_t* memory, int w, int h, int strideWords) {
    outside_ = memory;
    stride_ = strideWords;
    width = std::max(0, w);
    height = std::max(0, h);
    pixels.clear();
    pixels.shrink_to_fit();
    clip = {0, 0, width, height};
}

void FrameBuffer::fill(Rgba8 colour) {
    const std::uint32_t word = packRgba(inOrder(colour, order));
    // Outside rows may lie further apart than width, and filling row by row leaves the words
    // between them alone.
    for (int y = 0; y < height; ++y) std::fill_n(row(y), width, word);
}

engine::ImageData FrameBuffer::toImage() const {
    engine::ImageData out;
    out.width = width;
    out.height = height;
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    out.rgba.resize(rowBytes * static_cast<std::size_t>(height));
    // The image has no gaps between rows, so any stride is dropped here.
    for (int y = 0; y < height; ++y)
        std::memcpy(out.rgba.data() + rowBytes * static_cast<std::size_t>(y), row(y), rowBytes);
    if (order == ChannelOrder::Bgra)
        for (std::size_t i = 0; i < out.rgba.size(); i += 4) std::swap(out.rgba[i], out.rgba[i + 2]);
    return out;
}

void copySwappingRedBlue(const std::uint32_t* from, std::uint32_t* to, int n) {
    int i = 0;
#if defined(TEPORA_SSE2_OPS)
    // Green and alpha stay in place while red and blue trade bytes: 0xFF112233 becomes 0xFF332211.
    const __m128i keep = _mm_set1_epi32(static_cast<int>(0xFF00FF00u)), low = _mm_set1_epi32(0xFF);
    for (; i + 4 <= n; i += 4) {
        __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
        __m128i q = _mm_or_si128(_mm_and_si128(p, keep),
                                 _mm_or_si128(_mm_and_si128(_mm_srli_epi32(p, 16), low),
                                              _mm_slli_epi32(_mm_and_si128(p, low), 16)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i), q);
    }
#endif
    // Takes the pixels left after the groups of four, or all of them without SSE2; for n = 6 that
    // is the last two.
    for (; i < n; ++i) {
        std::uint32_t p = from[i];
        to[i] = (p & 0xFF00FF00u) | (p >> 16 & 0xFFu) | (p & 0xFFu) << 16;
    }
}

}  // namespace render
