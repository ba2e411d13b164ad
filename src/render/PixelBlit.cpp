#include "render/PixelBlit.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace render {

namespace {

// Switched off by tests to compare the plain path with the vector one.
bool g_vector = true;

using u32 = std::uint32_t;

constexpr u32 kLanesRB = 0x00FF00FFu;  // red and blue, or alpha and green after >> 8
constexpr int kMaxSide = 32768;        // texel coordinates in 16.16 stay within 32 bits

// Weighted mean of four pixels, weights summing to 1 << shift (at most 256):
// all four channels at once in 16-bit lanes.
inline u32 mix4(const u32 q[4], const u32 w[4], u32 shift) {
    u32 half = (1u << shift) >> 1;
    u32 rb = half | half << 16, ag = rb;
    for (int k = 0; k < 4; ++k) {
        rb += (q[k] & kLanesRB) * w[k];
        ag += ((q[k] >> 8) & kLanesRB) * w[k];
    }
    return ((rb >> shift) & kLanesRB) | (((ag >> shift) & kLanesRB) << 8);
}

inline std::uint8_t mix4(const std::uint8_t q[4], const u32 w[4], u32 shift) {
    u32 sum = (1u << shift) >> 1;
    for (int k = 0; k < 4; ++k) sum += q[k] * w[k];
    return static_cast<std::uint8_t>(sum >> shift);
}

// A 0..255 value as a factor of 0..256.
inline u32 factor(std::uint8_t v) { return (static_cast<u32>(v) * 256 + 127) / 255; }

inline u32 mulFactor(u32 a, u32 b) { return (a * b + 128) >> 8; }

// Premultiplied source pixel s, each channel times its factor / 256
// (factors in memory order: blue, green, red, alpha), over destination d.
// The same integer steps as the vector version below, so both give the same pixels.
inline u32 tintOver(u32 s, u32 d, const std::uint16_t f[4]) {
    u32 c[4], out = 0;
    for (int k = 0; k < 4; ++k) c[k] = ((s >> (8 * k)) & 0xFF) * f[k] >> 8;
    u32 keep = 256 - (c[3] + (c[3] >> 7));
    for (int k = 0; k < 4; ++k)
        out |= std::min<u32>(255, c[k] + (((d >> (8 * k)) & 0xFF) * keep >> 8)) << (8 * k);
    return out;
}

#if defined(__SSE2__)
// tintOver on four pixels at once.
inline __m128i tintOver4(__m128i s, __m128i d, __m128i f) {
    const __m128i zero = _mm_setzero_si128(), k256 = _mm_set1_epi16(256);
    auto half = [&](__m128i s16, __m128i d16) {
        s16 = _mm_srli_epi16(_mm_mullo_epi16(s16, f), 8);
        __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s16, 0xFF), 0xFF);
        __m128i keep = _mm_sub_epi16(k256, _mm_add_epi16(a, _mm_srli_epi16(a, 7)));
        return _mm_add_epi16(s16, _mm_srli_epi16(_mm_mullo_epi16(d16, keep), 8));
    };
    __m128i lo = half(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero));
    __m128i hi = half(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero));
    return _mm_packus_epi16(lo, hi);
}
#endif

std::size_t index(int width, int x, int y) {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
}

PremultipliedImage sized(const PremultipliedImage& like, int w, int h) {
    PremultipliedImage out;
    out.width = w;
    out.height = h;
    out.colour = like.colour;
    if (like.isMask())
        out.mask.resize(index(w, 0, h));
    else
        out.pixels.resize(index(w, 0, h));
    return out;
}

// Fills in which tiles are wholly clear and whether all is opaque, and gives the image its serial.
void markClearTiles(PremultipliedImage& img) {
    static std::atomic<std::uint64_t> serials{0};
    img.serial = ++serials;
    constexpr int t = PremultipliedImage::kTile;
    img.opaque =
        img.isMask()
            ? std::all_of(img.mask.begin(), img.mask.end(), [](std::uint8_t m) { return m == 255; })
            : std::all_of(img.pixels.begin(), img.pixels.end(), [](u32 p) { return p >> 24 == 255; });
    img.tilesX = (img.width + t - 1) / t;
    int tilesY = (img.height + t - 1) / t;
    img.clearTiles.assign(index(img.tilesX, 0, tilesY), 1);
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            std::size_t i = index(img.width, x, y);
            if (img.isMask() ? img.mask[i] != 0 : img.pixels[i] != 0)
                img.clearTiles[index(img.tilesX, x / t, y / t)] = 0;
        }
}

// Builds an image of w x h where each pixel mixes four source pixels:
// pick(x, y, xs, ys, weights) fills their coordinates and weights (summing to 1 << shift).
template <class Pick>
PremultipliedImage mapped(const PremultipliedImage& src, int w, int h, u32 shift, Pick pick) {
    PremultipliedImage out = sized(src, w, h);
    int xs[4], ys[4];
    u32 wt[4];
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            pick(x, y, xs, ys, wt);
            if (src.isMask()) {
                std::uint8_t q[4];
                for (int k = 0; k < 4; ++k) q[k] = src.mask[index(src.width, xs[k], ys[k])];
                out.mask[index(w, x, y)] = mix4(q, wt, shift);
            } else {
                u32 q[4];
                for (int k = 0; k < 4; ++k) q[k] = src.pixels[index(src.width, xs[k], ys[k])];
                out.pixels[index(w, x, y)] = mix4(q, wt, shift);
            }
        }
    markClearTiles(out);
    return out;
}

// The premultiplied value of a straight channel.
inline int premul(int c, int a) { return (c * a + 127) / 255; }

// The one colour of all visible pixels (premultiplied within one step), if there is one.
bool oneColour(const engine::ImageData& image, Rgba8& colour) {
    const std::uint8_t* best = nullptr;
    for (std::size_t i = 0; i < image.rgba.size(); i += 4)
        if (!best || image.rgba[i + 3] > best[3]) best = &image.rgba[i];
    if (!best || best[3] == 0) return false;
    for (std::size_t i = 0; i < image.rgba.size(); i += 4) {
        const std::uint8_t* p = &image.rgba[i];
        for (int c = 0; c < 3; ++c)
            if (std::abs(premul(p[c], p[3]) - premul(best[c], p[3])) > 1) return false;
    }
    colour = {best[0], best[1], best[2], 255};
    return true;
}

// Narrows [lo, hi) to the columns where a texel coordinate, start at column 0
// plus step per column, lies in [0, size).
void clipAxis(double start, double step, double size, double& lo, double& hi) {
    if (step == 0) {
        if (start < 0 || start >= size) hi = lo;
        return;
    }
    double a = (0 - start) / step, b = (size - start) / step;
    if (a > b) std::swap(a, b);
    lo = std::max(lo, std::ceil(a));
    hi = std::min(hi, std::ceil(b));
}

// A texel coordinate in 16.16 fixed point.
inline std::int64_t fixed(double v) { return static_cast<std::int64_t>(std::llround(v * 65536.0)); }

// Channel factors in memory order (red, green, blue, alpha) of a tint; colour
// ones include the alpha, as sources are premultiplied, and a mask's colour.
struct Factors {
    std::uint16_t f[4];
    Factors(Rgba8 mod, const PremultipliedImage& image) {
        const u32 fa = factor(mod.a);
        const Rgba8 one = image.colour;
        auto colour = [&](std::uint8_t m8, std::uint8_t c8) {
            return static_cast<std::uint16_t>(mulFactor(mulFactor(factor(m8), factor(c8)), fa));
        };
        f[0] = colour(mod.r, one.r);
        f[1] = colour(mod.g, one.g);
        f[2] = colour(mod.b, one.b);
        f[3] = static_cast<std::uint16_t>(fa);
    }
    operator const std::uint16_t*() const { return f; }
};

#if defined(__SSE2__)
__m128i factors4(const std::uint16_t f[4]) {
    return _mm_set_epi16(static_cast<short>(f[3]), static_cast<short>(f[2]), static_cast<short>(f[1]),
                         static_cast<short>(f[0]), static_cast<short>(f[3]), static_cast<short>(f[2]),
                         static_cast<short>(f[1]), static_cast<short>(f[0]));
}

// Four mask texels as premultiplied white pixels.
inline __m128i spreadMask4(const std::uint8_t* m) {
    int v;
    std::memcpy(&v, m, 4);
    __m128i b = _mm_cvtsi32_si128(v);
    b = _mm_unpacklo_epi8(b, b);
    return _mm_unpacklo_epi16(b, b);
}
#endif

// Columns [0, n) of one upright row of an opaque source drawn without alpha
// tint: each pixel replaced by the tinted source (tintOver with nothing kept).
void copySpan(u32* row, const u32* src, int n, const std::uint16_t f[4]) {
    if (f[0] == 256 && f[1] == 256 && f[2] == 256) {
        std::memcpy(row, src, static_cast<std::size_t>(n) * 4);
        return;
    }
    int x = 0;
#if defined(__SSE2__)
    const __m128i f4 = factors4(f), zero = _mm_setzero_si128();
    for (; g_vector && x + 4 <= n; x += 4) {
        __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + x));
        __m128i lo = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(s, zero), f4), 8);
        __m128i hi = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(s, zero), f4), 8);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; x < n; ++x) row[x] = tintOver(src[x], 0, f);
}

// Columns [0, n) of one upright row: source texels side by side.
template <class T>
void blitSpan(u32* row, const T* src, int n, const std::uint16_t f[4]) {
    int x = 0;
#if defined(__SSE2__)
    const __m128i f4 = factors4(f);
    for (; g_vector && x + 4 <= n; x += 4) {
        __m128i s;
        if constexpr (sizeof(T) == 1) {
            std::uint32_t any;
            std::memcpy(&any, src + x, 4);
            if (!any) continue;
            s = spreadMask4(src + x);
        } else {
            s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + x));
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(s, _mm_setzero_si128())) == 0xFFFF) continue;
        }
        auto* out = reinterpret_cast<__m128i*>(row + x);
        _mm_storeu_si128(out, tintOver4(s, _mm_loadu_si128(out), f4));
    }
#endif
    for (; x < n; ++x) {
        u32 s = sizeof(T) == 1 ? src[x] * 0x01010101u : static_cast<u32>(src[x]);
        if (s) row[x] = tintOver(s, row[x], f);
    }
}

// Whether a texel coordinate pair (i, j) lies in a wholly clear tile (or off the image).
inline bool clearAt(const PremultipliedImage& img, int i, int j) {
    if (i < 0 || j < 0 || i >= img.width || j >= img.height) return true;
    constexpr int t = PremultipliedImage::kTile;
    return img.clearTiles[static_cast<std::size_t>((j / t) * img.tilesX + i / t)] != 0;
}

// Whether a pixel at texel position (u, v) lies in the swept sector.
struct SweepTest {
    bool on = false;
    float cx = 0, cy = 0, kx = 1, ky = 1, ex = 0, ey = 1;
    bool pastHalf = false;

    SweepTest(const Sweep& s, const PixelRect& part) {
        if (s.amount >= 1) return;
        on = true;
        cx = static_cast<float>(part.w) / 2;
        cy = static_cast<float>(part.h) / 2;
        kx = s.clockwise ? s.sx : -s.sx;  // a counter-clockwise sweep is the mirror image
        ky = s.sy;
        float end = s.amount * 2 * 3.14159265358979f;
        ex = std::sin(end);
        ey = std::cos(end);
        pastHalf = s.amount > 0.5f;
    }
    // Clockwise angle from straight up (local y up) below the sweep's end, tested with half planes.
    bool keeps(float u, float v) const {
        float dx = (u - cx) * kx, dy = (cy - v) * ky;
        bool firstHalf = dx > 0 || (dx == 0 && dy > 0);  // angle in [0, pi)
        bool beforeEnd = dx * ey - dy * ex < 0;           // sin(angle - end) < 0
        return pastHalf ? firstHalf || beforeEnd : firstHalf && beforeEnd;
    }
};

// What one row of a bilinear blit reads: the image and the part it may sample.
template <class T>
struct RowSampler {
    const T* texels;
    const PremultipliedImage& img;
    PixelRect part;

    const T* at(int i, int j) const {
        return texels + static_cast<std::size_t>(j) * static_cast<std::size_t>(img.width) + static_cast<std::size_t>(i);
    }
    // Texel (i, j) as a premultiplied word; clear outside the part.
    u32 texel(int i, int j) const {
        if (static_cast<unsigned>(i - part.x) >= static_cast<unsigned>(part.w) ||
            static_cast<unsigned>(j - part.y) >= static_cast<unsigned>(part.h))
            return 0;
        return spread(*at(i, j));
    }
    static u32 spread(T t) {
        if constexpr (sizeof(T) == 1)
            return t * 0x01010101u;
        else
            return t;
    }
    // The bilinear sample at (u, v) in 16.16, already shifted by half a texel:
    // the four texels around it weighted in sixteenths each way. Inside, all
    // four lie in the part and are read without checks.
    template <bool Inside>
    u32 sample(std::int32_t u, std::int32_t v) const {
        int i = u >> 16, j = v >> 16;
        auto fx = static_cast<u32>((u >> 12) & 15), fy = static_cast<u32>((v >> 12) & 15);
        const u32 w[4] = {(16 - fx) * (16 - fy), fx * (16 - fy), (16 - fx) * fy, fx * fy};
        if constexpr (sizeof(T) == 1) {
            std::uint8_t q[4];
            if constexpr (Inside) {
                const T* p = at(i, j);
                q[0] = p[0], q[1] = p[1], q[2] = p[img.width], q[3] = p[img.width + 1];
            } else {
                q[0] = static_cast<std::uint8_t>(texel(i, j)), q[1] = static_cast<std::uint8_t>(texel(i + 1, j));
                q[2] = static_cast<std::uint8_t>(texel(i, j + 1)), q[3] = static_cast<std::uint8_t>(texel(i + 1, j + 1));
            }
            if ((q[0] | q[1] | q[2] | q[3]) == 0) return 0;
            return mix4(q, w, 8) * 0x01010101u;
        } else {
            u32 q[4];
            if constexpr (Inside) {
                const T* p = at(i, j);
                q[0] = p[0], q[1] = p[1], q[2] = p[img.width], q[3] = p[img.width + 1];
            } else {
                q[0] = texel(i, j), q[1] = texel(i + 1, j), q[2] = texel(i, j + 1), q[3] = texel(i + 1, j + 1);
            }
            if ((q[0] | q[1] | q[2] | q[3]) == 0) return 0;
            return mix4(q, w, 8);
        }
    }
#if defined(__SSE2__)
    // sample<true> of four mask samples along a row, as premultiplied white
    // pixels: the same sums as mix4 on bytes, four pixels at a time.
    __m128i sampleMask4(std::int32_t u, std::int32_t v, std::int32_t du, std::int32_t dv) const {
        const __m128i zero = _mm_setzero_si128();
        int quads[4];
        for (int k = 0; k < 4; ++k) {
            const T* p = at((u + k * du) >> 16, (v + k * dv) >> 16);
            std::uint16_t top, bottom;
            std::memcpy(&top, p, 2);
            std::memcpy(&bottom, p + img.width, 2);
            quads[k] = static_cast<int>(static_cast<u32>(top) | static_cast<u32>(bottom) << 16);
        }
        __m128i q = _mm_set_epi32(quads[3], quads[2], quads[1], quads[0]);  // per pixel: taps 0, 1, 2, 3
        if (_mm_movemask_epi8(_mm_cmpeq_epi8(q, zero)) == 0xFFFF) return zero;
        const __m128i fifteen = _mm_set1_epi32(15), sixteen = _mm_set1_epi32(16);
        __m128i us = _mm_set_epi32(u + 3 * du, u + 2 * du, u + du, u), vs = _mm_set_epi32(v + 3 * dv, v + 2 * dv, v + dv, v);
        __m128i fx = _mm_and_si128(_mm_srai_epi32(us, 12), fifteen), fy = _mm_and_si128(_mm_srai_epi32(vs, 12), fifteen);
        __m128i gx = _mm_sub_epi32(sixteen, fx), gy = _mm_sub_epi32(sixteen, fy);
        // Products of values below 2^15 in 32-bit lanes whose upper halves are zero.
        __m128i w0 = _mm_madd_epi16(gx, gy), w1 = _mm_madd_epi16(fx, gy), w2 = _mm_madd_epi16(gx, fy),
                w3 = _mm_madd_epi16(fx, fy);
        __m128i even = _mm_packs_epi32(w0, w2), odd = _mm_packs_epi32(w1, w3);
        __m128i x = _mm_unpacklo_epi16(even, odd), y = _mm_unpackhi_epi16(even, odd);
        __m128i weightsLo = _mm_unpacklo_epi32(x, y), weightsHi = _mm_unpackhi_epi32(x, y);  // per pixel w0..w3
        __m128i lo = _mm_madd_epi16(_mm_unpacklo_epi8(q, zero), weightsLo);
        __m128i hi = _mm_madd_epi16(_mm_unpackhi_epi8(q, zero), weightsHi);
        __m128i sumLo = _mm_add_epi32(_mm_shuffle_epi32(lo, 0x88), _mm_shuffle_epi32(lo, 0xDD));
        __m128i sumHi = _mm_add_epi32(_mm_shuffle_epi32(hi, 0x88), _mm_shuffle_epi32(hi, 0xDD));
        __m128i m = _mm_srli_epi32(_mm_add_epi32(_mm_unpacklo_epi64(sumLo, sumHi), _mm_set1_epi32(128)), 8);
        m = _mm_packus_epi16(_mm_packs_epi32(m, m), zero);
        m = _mm_unpacklo_epi8(m, m);
        return _mm_unpacklo_epi16(m, m);
    }
    // sample<true> of a word image with vector steps: the channels in the low
    // four 16-bit lanes. The same sums as mix4, which stay below 2^16.
    __m128i sampleVector(std::int32_t u, std::int32_t v) const {
        const __m128i zero = _mm_setzero_si128(), half = _mm_set1_epi16(128);
        int i = u >> 16, j = v >> 16;
        auto fx = static_cast<short>((u >> 12) & 15), fy = static_cast<short>((v >> 12) & 15);
        const T* p = at(i, j);
        __m128i top = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)), zero);
        __m128i bottom = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + img.width)), zero);
        auto w = [](short a, short b) { return static_cast<short>(a * b); };
        const short gx = static_cast<short>(16 - fx), gy = static_cast<short>(16 - fy);
        // Lanes 0-3 weigh texel i, lanes 4-7 texel i + 1.
        __m128i wt = _mm_unpacklo_epi64(_mm_set1_epi16(w(gx, gy)), _mm_set1_epi16(w(fx, gy)));
        __m128i wb = _mm_unpacklo_epi64(_mm_set1_epi16(w(gx, fy)), _mm_set1_epi16(w(fx, fy)));
        __m128i sum = _mm_add_epi16(_mm_mullo_epi16(top, wt), _mm_mullo_epi16(bottom, wb));
        sum = _mm_add_epi16(sum, _mm_srli_si128(sum, 8));
        return _mm_srli_epi16(_mm_add_epi16(sum, half), 8);
    }
#endif
};

// The columns of a row where all four taps of every sample lie inside the part.
struct Span {
    int first = 0, last = 0;
    bool has(int x, int n = 1) const { return x >= first && x + n <= last; }
};

// One row of the blit: columns [first, last) of row, sample positions (16.16,
// half a texel back) from (fu, fv) stepping (du, dv) per column. Replace
// writes the samples as they are (an untinted draw into a clear buffer, which
// blending would leave unchanged anyway).
template <bool Replace, class T>
void blitRow(u32* row, int first, int last, Span inside, std::int32_t fu, std::int32_t fv, std::int32_t du,
             std::int32_t dv, const RowSampler<T>& src, const std::uint16_t f[4], const SweepTest& sweep) {
    // The taps of a run of kRun columns span less than a tile each way when a
    // step is under two texels: they then lie in the (up to four) tiles at the
    // corners of their bounding box.
    constexpr int kRun = 8;
    static_assert(2 * (kRun - 1) + 2 <= PremultipliedImage::kTile);
    const bool canSkip = std::abs(du) < 2 * 65536 && std::abs(dv) < 2 * 65536;
    auto clearRun = [&](std::int32_t u, std::int32_t v) {
        std::int32_t u1 = u + (kRun - 1) * du, v1 = v + (kRun - 1) * dv;
        int i0 = std::min(u, u1) >> 16, i1 = (std::max(u, u1) >> 16) + 1;
        int j0 = std::min(v, v1) >> 16, j1 = (std::max(v, v1) >> 16) + 1;
        return clearAt(src.img, i0, j0) && clearAt(src.img, i1, j0) && clearAt(src.img, i0, j1) &&
               clearAt(src.img, i1, j1);
    };
    auto one = [&](int x, std::int32_t u, std::int32_t v) {
        u32 s = inside.has(x) ? src.template sample<true>(u, v) : src.template sample<false>(u, v);
        if (s) row[x] = Replace ? s : tintOver(s, row[x], f);
    };
#if defined(__SSE2__)
    const __m128i f4 = factors4(f);
    const bool vector = g_vector;  // read once: stores to the row might alias it
#endif
    for (int x = first; x < last;) {
        if (canSkip && x + kRun <= last && clearRun(fu, fv)) {
            x += kRun;
            fu += kRun * du;
            fv += kRun * dv;
            continue;
        }
        const int end = std::min(last, x + kRun);
        if (sweep.on) {
            for (; x < end; ++x, fu += du, fv += dv) {
                // The pixel centre, in texels from the part's corner.
                float u = static_cast<float>(fu + 32768) / 65536.0f - static_cast<float>(src.part.x);
                float v = static_cast<float>(fv + 32768) / 65536.0f - static_cast<float>(src.part.y);
                if (sweep.keeps(u, v)) one(x, fu, fv);
            }
            continue;
        }
#if defined(__SSE2__)
        for (; vector && x + 4 <= end && inside.has(x, 4); x += 4) {
            __m128i s;
            if constexpr (sizeof(T) == 1) {
                s = src.sampleMask4(fu, fv, du, dv);
            } else {
                __m128i a = src.sampleVector(fu, fv), b = src.sampleVector(fu + du, fv + dv),
                        c = src.sampleVector(fu + 2 * du, fv + 2 * dv), d = src.sampleVector(fu + 3 * du, fv + 3 * dv);
                s = _mm_packus_epi16(_mm_unpacklo_epi64(a, b), _mm_unpacklo_epi64(c, d));
            }
            fu += 4 * du;
            fv += 4 * dv;
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(s, _mm_setzero_si128())) == 0xFFFF) continue;
            auto* out = reinterpret_cast<__m128i*>(row + x);
            _mm_storeu_si128(out, Replace ? s : tintOver4(s, _mm_loadu_si128(out), f4));
        }
#endif
        for (; x < end; ++x, fu += du, fv += dv) one(x, fu, fv);
    }
}

}  // namespace

PremultipliedImage premultiply(const engine::ImageData& image) {
    if (!image.valid()) return {};
    PremultipliedImage out;
    out.width = image.width;
    out.height = image.height;
    const std::uint8_t* p = image.rgba.data();
    std::size_t n = index(image.width, 0, image.height);
    if (oneColour(image, out.colour)) {
        out.mask.resize(n);
        for (std::size_t i = 0; i < n; ++i) out.mask[i] = p[4 * i + 3];
        markClearTiles(out);
        return out;
    }
    out.pixels.resize(n);
    for (u32& o : out.pixels) {
        int a = p[3];
        o = static_cast<u32>(a) << 24 | static_cast<u32>(premul(p[2], a)) << 16 |
            static_cast<u32>(premul(p[1], a)) << 8 | static_cast<u32>(premul(p[0], a));
        p += 4;
    }
    markClearTiles(out);
    return out;
}

PremultipliedImage maskImage(int width, int height, std::vector<std::uint8_t> coverage) {
    PremultipliedImage out;
    if (width <= 0 || height <= 0 || coverage.size() != index(width, 0, height)) return out;
    out.width = width;
    out.height = height;
    out.mask = std::move(coverage);
    markClearTiles(out);
    return out;
}

PremultipliedImage halve(const PremultipliedImage& src) {
    if (!src.valid()) return {};
    return mapped(src, (src.width + 1) / 2, (src.height + 1) / 2, 2,
                  [&](int x, int y, int* xs, int* ys, u32* w) {
                      int x1 = std::min(2 * x + 1, src.width - 1), y1 = std::min(2 * y + 1, src.height - 1);
                      const int px[4] = {2 * x, x1, 2 * x, x1}, py[4] = {2 * y, 2 * y, y1, y1};
                      for (int k = 0; k < 4; ++k) {
                          xs[k] = px[k];
                          ys[k] = py[k];
                          w[k] = 1;
                      }
                  });
}

PremultipliedImage doubleSize(const PremultipliedImage& src) {
    if (!src.valid()) return {};
    return mapped(src, src.width * 2, src.height * 2, 4, [&](int x, int y, int* xs, int* ys, u32* w) {
        // Output texel centres sit a quarter texel off the source ones: weights 3/4 and 1/4 each way.
        int sx = x / 2, sy = y / 2;
        int nx = std::clamp(x % 2 ? sx + 1 : sx - 1, 0, src.width - 1);
        int ny = std::clamp(y % 2 ? sy + 1 : sy - 1, 0, src.height - 1);
        const int px[4] = {sx, nx, sx, nx}, py[4] = {sy, sy, ny, ny};
        const u32 wt[4] = {9, 3, 3, 1};
        for (int k = 0; k < 4; ++k) {
            xs[k] = px[k];
            ys[k] = py[k];
            w[k] = wt[k];
        }
    });
}

PremultipliedImage resample(const PremultipliedImage& image, int width, int height) {
    if (!image.valid() || width <= 0 || height <= 0) return {};
    const PremultipliedImage* src = &image;
    PremultipliedImage smaller;
    // Bilinear only sees four texels: halve first while that would skip some.
    while (src->width >= 2 * width && src->height >= 2 * height) {
        smaller = halve(*src);
        src = &smaller;
    }
    float kx = static_cast<float>(src->width) / static_cast<float>(width);
    float ky = static_cast<float>(src->height) / static_cast<float>(height);
    return mapped(*src, width, height, 8, [&](int x, int y, int* xs, int* ys, u32* w) {
        float fx =
            std::clamp((static_cast<float>(x) + 0.5f) * kx - 0.5f, 0.0f, static_cast<float>(src->width - 1));
        float fy =
            std::clamp((static_cast<float>(y) + 0.5f) * ky - 0.5f, 0.0f, static_cast<float>(src->height - 1));
        int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
        int x1 = std::min(x0 + 1, src->width - 1), y1 = std::min(y0 + 1, src->height - 1);
        auto tx = static_cast<u32>(std::lround((fx - static_cast<float>(x0)) * 16)),
             ty = static_cast<u32>(std::lround((fy - static_cast<float>(y0)) * 16));
        const int px[4] = {x0, x1, x0, x1}, py[4] = {y0, y0, y1, y1};
        const u32 wt[4] = {(16 - tx) * (16 - ty), tx * (16 - ty), (16 - tx) * ty, tx * ty};
        for (int k = 0; k < 4; ++k) {
            xs[k] = px[k];
            ys[k] = py[k];
            w[k] = wt[k];
        }
    });
}

namespace {

template <bool Replace>
void affine(FrameBuffer& target, const PremultipliedImage& image, const Affine& m, Rgba8 mod, PixelRect part,
            const Sweep& sweep) {
    if (!image.valid() || mod.a == 0 || sweep.amount <= 0 || target.clip.empty()) return;
    if (image.width >= kMaxSide || image.height >= kMaxSide || image.clearTiles.empty()) return;
    if (part.w < 0) part = {0, 0, image.width, image.height};
    part = part.intersect({0, 0, image.width, image.height});
    if (part.empty()) return;
    double det = static_cast<double>(m.a) * m.d - static_cast<double>(m.b) * m.c;
    if (std::abs(det) < 1e-12) return;
    // Pixel -> texel.
    double ia = m.d / det, ic = -m.c / det, ib = -m.b / det, id = m.a / det;
    // Samples reach half a texel past the part, where its edge fades out.
    const double gx0 = part.x - 0.5, gy0 = part.y - 0.5, gx1 = part.x + part.w + 0.5, gy1 = part.y + part.h + 0.5;
    double minX = 1e30, minY = 1e30, maxX = -1e30, maxY = -1e30;
    for (double cu : {gx0, gx1})
        for (double cv : {gy0, gy1}) {
            double px = m.a * cu + m.c * cv + m.tx, py = m.b * cu + m.d * cv + m.ty;
            minX = std::min(minX, px);
            maxX = std::max(maxX, px);
            minY = std::min(minY, py);
            maxY = std::max(maxY, py);
        }
    const PixelRect& clip = target.clip;
    int x0 = std::max(clip.x, static_cast<int>(std::floor(minX)));
    int x1 = std::min(clip.x + clip.w, static_cast<int>(std::ceil(maxX)));
    int y0 = std::max(clip.y, static_cast<int>(std::floor(minY)));
    int y1 = std::min(clip.y + clip.h, static_cast<int>(std::ceil(maxY)));
    if (x0 >= x1 || y0 >= y1) return;

    Factors f(mod, image);
    SweepTest cut(sweep, part);
    // A sample position (half a texel back) whose four texels touch the part.
    auto touches = [&](std::int64_t u, std::int64_t v) {
        std::int64_t i = u >> 16, j = v >> 16;
        return i >= part.x - 1 && i < part.x + part.w && j >= part.y - 1 && j < part.y + part.h;
    };
    for (int y = y0; y < y1; ++y) {
        // Texel at the centre of pixel (x0, y), half a texel back for the bilinear taps.
        double px = x0 + 0.5 - m.tx, py = y + 0.5 - m.ty;
        double u = ia * px + ic * py - 0.5, v = ib * px + id * py - 0.5;
        double lo = 0, hi = x1 - x0;
        clipAxis(u - (part.x - 1), ia, part.w + 1, lo, hi);
        clipAxis(v - (part.y - 1), ib, part.h + 1, lo, hi);
        if (lo >= hi) continue;
        auto begin = static_cast<int>(lo), end = static_cast<int>(hi);
        const std::int64_t du = fixed(ia), dv = fixed(ib);
        const std::int64_t u0 = fixed(u + ia * begin), v0 = fixed(v + ib * begin);
        auto inColumn = [&](int x) { return touches(u0 + du * (x - begin), v0 + dv * (x - begin)); };
        auto within = [&](int x) {
            std::int64_t i = (u0 + du * (x - begin)) >> 16, j = (v0 + dv * (x - begin)) >> 16;
            return i >= part.x && i + 1 < part.x + part.w && j >= part.y && j + 1 < part.y + part.h;
        };
        // Rounding may put a column at either end just outside; all between two inside ones are inside.
        int first = begin, last = end;
        while (first < last && !inColumn(first)) ++first;
        while (last > first && !inColumn(last - 1)) --last;
        if (first >= last) continue;
        u32* row = target.row(y) + x0;
        // Inside the image, the coordinates fit 32 bits (images are far below 32768 texels).
        auto fu = static_cast<std::int32_t>(u0 + du * (first - begin)),
             fv = static_cast<std::int32_t>(v0 + dv * (first - begin));
        auto du32 = static_cast<std::int32_t>(du), dv32 = static_cast<std::int32_t>(dv);
        // Where no tap can leave the part: from the first to the last such column.
        Span in{first, first};
        {
            double ilo = first, ihi = last;
            clipAxis(u - part.x, ia, part.w - 1, ilo, ihi);
            clipAxis(v - part.y, ib, part.h - 1, ilo, ihi);
            if (ilo < ihi) {
                in = {static_cast<int>(ilo), static_cast<int>(ihi)};
                while (in.first < in.last && !within(in.first)) ++in.first;
                while (in.last > in.first && !within(in.last - 1)) --in.last;
            }
        }
        if (image.isMask())
            blitRow<Replace>(row, first, last, in, fu, fv, du32, dv32,
                             RowSampler<std::uint8_t>{image.mask.data(), image, part}, f, cut);
        else
            blitRow<Replace>(row, first, last, in, fu, fv, du32, dv32,
                             RowSampler<u32>{image.pixels.data(), image, part}, f, cut);
    }
}

// Whether the half-resolution samples in scratch are those of this mask, map and clip.
bool keptFor(const HalfScratch& scratch, const PremultipliedImage& mask, const Affine& map, const PixelRect& clip) {
    return mask.serial != 0 && scratch.serial == mask.serial && scratch.map == map && scratch.clip == clip &&
           scratch.vector == g_vector;
}

}  // namespace

void blitAffine(FrameBuffer& target, const PremultipliedImage& image, const Affine& m, Rgba8 mod, PixelRect part,
                const Sweep& sweep) {
    affine<false>(target, image, m, mod, part, sweep);
}

void blitAffineHalf(FrameBuffer& target, HalfScratch& scratch, const PremultipliedImage& mask,
                    const Affine& texelToPixel, Rgba8 mod) {
    const PixelRect c = target.clip;
    if (!mask.isMask() || mod.a == 0 || c.empty()) return;
    // Half pixel X covers frame columns c.x + 2 (X - 1) and the next: one spare before, two after.
    const int hw = c.w / 2 + 3, hh = c.h / 2 + 3;
    FrameBuffer& half = scratch.half;
    Affine toHalf{0.5f, 0, 0, 0.5f, 1 - 0.5f * static_cast<float>(c.x), 1 - 0.5f * static_cast<float>(c.y)};
    const Affine map = toHalf.then(texelToPixel);
    if (!keptFor(scratch, mask, map, c)) {
        half.resize(hw, hh);
        std::fill(half.pixels.begin(), half.pixels.end(), 0u);
        // Untinted into a clear buffer: the samples are the pixels.
        affine<true>(half, mask, map, {255, 255, 255, 255}, {0, 0, -1, -1}, {});
        scratch.serial = mask.serial;
        scratch.map = map;
        scratch.clip = c;
        scratch.vector = g_vector;
    }
    scratch.column.resize(static_cast<std::size_t>(hw));
    std::uint16_t* col = scratch.column.data();
    Factors f(mod, mask);
#if defined(__SSE2__)
    const __m128i f4 = factors4(f);
#endif
    auto coverage = [](u32 p) { return static_cast<u32>(p >> 24); };
    for (int dy = 0; dy < c.h; ++dy) {
        // Frame row c.y + dy lies between half rows k and k + 1 (even) or k + 1 and k + 2 (odd), weights 1:3.
        const int k = dy / 2;
        const int r0 = dy % 2 ? k + 1 : k, r1 = r0 + 1;
        const u32 w0 = dy % 2 ? 12 : 4, w1 = 16 - w0;
        const u32* a = half.row(r0);
        const u32* b = half.row(r1);
        u32 any = 0;
        int x = 0;
#if defined(__SSE2__)
        const __m128i wa = _mm_set1_epi16(static_cast<short>(w0)), wb = _mm_set1_epi16(static_cast<short>(w1));
        __m128i anyV = _mm_setzero_si128();
        for (; g_vector && x + 8 <= hw; x += 8) {
            auto cover = [](const u32* p) {  // eight alpha bytes as 16-bit lanes
                __m128i lo = _mm_srli_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), 24);
                __m128i hi = _mm_srli_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 4)), 24);
                return _mm_packs_epi32(lo, hi);
            };
            __m128i v = _mm_add_epi16(_mm_mullo_epi16(cover(a + x), wa), _mm_mullo_epi16(cover(b + x), wb));
            anyV = _mm_or_si128(anyV, v);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(col + x), v);
        }
        any = _mm_movemask_epi8(_mm_cmpeq_epi8(anyV, _mm_setzero_si128())) != 0xFFFF;
#endif
        for (; x < hw; ++x) {
            col[x] = static_cast<std::uint16_t>(coverage(a[x]) * w0 + coverage(b[x]) * w1);
            any |= col[x];
        }
        if (!any) continue;
        u32* row = target.row(c.y + dy) + c.x;
        // Columns 2j and 2j + 1: half columns j, j + 1 with weights 4, 12 and j + 1, j + 2 with 12, 4.
        auto even = [&](int j) { return (4u * col[j] + 12u * col[j + 1] + 128) >> 8; };
        auto odd = [&](int j) { return (12u * col[j + 1] + 4u * col[j + 2] + 128) >> 8; };
        int j = 0;
#if defined(__SSE2__)
        const __m128i four = _mm_set1_epi16(4), twelve = _mm_set1_epi16(12), half16 = _mm_set1_epi16(128);
        for (; g_vector && 2 * j + 16 <= c.w; j += 8) {
            auto load = [&](int at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(col + at)); };
            __m128i c0 = load(j), c1 = load(j + 1), c2 = load(j + 2);
            __m128i e = _mm_srli_epi16(
                _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(c0, four), _mm_mullo_epi16(c1, twelve)), half16), 8);
            __m128i o = _mm_srli_epi16(
                _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(c1, twelve), _mm_mullo_epi16(c2, four)), half16), 8);
            __m128i m = _mm_packus_epi16(_mm_unpacklo_epi16(e, o), _mm_unpackhi_epi16(e, o));  // 16 columns
            if (_mm_movemask_epi8(_mm_cmpeq_epi8(m, _mm_setzero_si128())) == 0xFFFF) continue;
            __m128i pairs[2] = {_mm_unpacklo_epi8(m, m), _mm_unpackhi_epi8(m, m)};
            for (int q = 0; q < 4; ++q) {
                __m128i p = pairs[q / 2];
                __m128i sv = q % 2 ? _mm_unpackhi_epi16(p, p) : _mm_unpacklo_epi16(p, p);
                auto* out = reinterpret_cast<__m128i*>(row + 2 * j + 4 * q);
                _mm_storeu_si128(out, tintOver4(sv, _mm_loadu_si128(out), f4));
            }
        }
#endif
        for (int dx = 2 * j; dx < c.w; ++dx) {
            const u32 m = dx % 2 ? odd(dx / 2) : even(dx / 2);
            if (m) row[dx] = tintOver(m * 0x01010101u, row[dx], f);
        }
    }
}

void blitUpright(FrameBuffer& target, const PremultipliedImage& image, PixelRect from, int x, int y, Rgba8 mod) {
    if (!image.valid() || mod.a == 0) return;
    // Keep `from` inside the image, then the drawn rectangle inside the clip one.
    PixelRect part = from.intersect({0, 0, image.width, image.height});
    if (part.empty()) return;
    x += part.x - from.x;
    y += part.y - from.y;
    PixelRect clipped = PixelRect{x, y, part.w, part.h}.intersect(target.clip);
    if (clipped.empty()) return;
    int sx = part.x + clipped.x - x, sy = part.y + clipped.y - y;
    Factors f(mod, image);
    for (int j = 0; j < clipped.h; ++j) {
        u32* row = target.row(clipped.y + j) + clipped.x;
        std::size_t at = index(image.width, sx, sy + j);
        if (image.opaque && !image.isMask() && mod.a == 255)
            copySpan(row, image.pixels.data() + at, clipped.w, f);
        else if (image.isMask())
            blitSpan(row, image.mask.data() + at, clipped.w, f);
        else
            blitSpan(row, image.pixels.data() + at, clipped.w, f);
    }
}

void fillRect(FrameBuffer& target, PixelRect rect, Rgba8 c) {
    PixelRect r = rect.intersect(target.clip);
    if (r.empty() || c.a == 0) return;
    if (c.a == 255) {
        const u32 word = packRgba(c);
        for (int j = 0; j < r.h; ++j) std::fill_n(target.row(r.y + j) + r.x, r.w, word);
        return;
    }
    // One premultiplied source word blended over each pixel, like a blit of a plain texel.
    const u32 fa = factor(c.a);
    auto pm = [&](std::uint8_t v) { return static_cast<u32>(mulFactor(v, fa)); };
    const u32 s = pm(c.r) | pm(c.g) << 8 | pm(c.b) << 16 | static_cast<u32>(c.a) << 24;
    const std::uint16_t one[4] = {256, 256, 256, 256};
    for (int j = 0; j < r.h; ++j) {
        u32* row = target.row(r.y + j) + r.x;
        int x = 0;
#if defined(__SSE2__)
        const __m128i s4 = _mm_set1_epi32(static_cast<int>(s)), f4 = factors4(one);
        for (; g_vector && x + 4 <= r.w; x += 4) {
            auto* out = reinterpret_cast<__m128i*>(row + x);
            _mm_storeu_si128(out, tintOver4(s4, _mm_loadu_si128(out), f4));
        }
#endif
        for (; x < r.w; ++x) row[x] = tintOver(s, row[x], one);
    }
}

void setVectorBlits(bool on) { g_vector = on; }

bool vectorBlits() { return g_vector; }

}  // namespace render
