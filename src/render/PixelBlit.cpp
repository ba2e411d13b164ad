#include "render/PixelBlit.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "engine/base/Math.h"
#include "render/Sse2Ops.h"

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

#if defined(TEPORA_SSE2_OPS)
// tintOver on four pixels at once.
// Bytes are unpacked as value << 8, so that v f >> 8 is the high half of one product.
inline __m128i tintOver4(__m128i s, __m128i d, __m128i f) {
    const __m128i zero = _mm_setzero_si128(), k256 = _mm_set1_epi16(256);
    auto half = [&](__m128i s8, __m128i d8) {
        const __m128i s16 = mulhiByteFactor(s8, f);
        __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s16, 0xFF), 0xFF);
        __m128i keep = _mm_sub_epi16(k256, _mm_add_epi16(a, _mm_srli_epi16(a, 7)));
        return _mm_add_epi16(s16, mulhiByteFactor(d8, keep));
    };
    __m128i lo = half(_mm_unpacklo_epi8(zero, s), _mm_unpacklo_epi8(zero, d));
    __m128i hi = half(_mm_unpackhi_epi8(zero, s), _mm_unpackhi_epi8(zero, d));
    return _mm_packus_epi16(lo, hi);
}

// tintOver4 of fully covering pixels with a factor of 256 for alpha: nothing of d is kept.
inline __m128i tintOpaque4(__m128i s, __m128i f) {
    const __m128i zero = _mm_setzero_si128();
    return _mm_packus_epi16(mulhiByteFactor(_mm_unpacklo_epi8(zero, s), f),
                            mulhiByteFactor(_mm_unpackhi_epi8(zero, s), f));
}

// Whether all four pixels fully cover.
inline bool opaque4(__m128i s) {
    const __m128i alpha = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    return _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(s, alpha), alpha)) == 0xFFFF;
}

// tintOver of white mask pixels, coverage m in 16-bit lanes: the same
// integer steps (m f >> 8 per channel, what is kept found once per pixel),
// products high halves of (value << 8) times the factor.
struct MaskTint {
    __m128i f4, fa;
    explicit MaskTint(const std::uint16_t f[4])
        : f4(_mm_set_epi16(static_cast<short>(f[3]), static_cast<short>(f[2]), static_cast<short>(f[1]),
                           static_cast<short>(f[0]), static_cast<short>(f[3]), static_cast<short>(f[2]),
                           static_cast<short>(f[1]), static_cast<short>(f[0]))),
          fa(_mm_set1_epi16(static_cast<short>(f[3]))) {}
    // Eight pixels at out, coverage in m (each at most 255).
    void over8(u32* out, __m128i m) const {
        const __m128i zero = _mm_setzero_si128(), k256 = _mm_set1_epi16(256);
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(m, zero)) == 0xFFFF) return;
        const __m128i m8 = _mm_slli_epi16(m, 8);
        auto* p = reinterpret_cast<__m128i*>(out);
        const __m128i first = _mm_shuffle_epi32(_mm_shufflelo_epi16(m8, 0), 0);
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(m8, first)) == 0xFFFF) {
            // One coverage for all eight (inside a shape): one source and one keep factor.
            const __m128i s16 = mulhiByteFactor(first, f4), a = mulhiByteFactor(first, fa);
            const __m128i keep = _mm_sub_epi16(k256, _mm_add_epi16(a, _mm_srli_epi16(a, 7)));
            for (int q = 0; q < 2; ++q) {
                const __m128i d = _mm_loadu_si128(p + q);
                const __m128i lo = _mm_add_epi16(s16, mulhiByteFactor(_mm_unpacklo_epi8(zero, d), keep));
                const __m128i hi = _mm_add_epi16(s16, mulhiByteFactor(_mm_unpackhi_epi8(zero, d), keep));
                _mm_storeu_si128(p + q, _mm_packus_epi16(lo, hi));
            }
            return;
        }
        const __m128i a = mulhiByteFactor(m8, fa);
        const __m128i keep = _mm_sub_epi16(k256, _mm_add_epi16(a, _mm_srli_epi16(a, 7)));
        const __m128i mLo = _mm_unpacklo_epi16(m8, m8), mHi = _mm_unpackhi_epi16(m8, m8);
        const __m128i kLo = _mm_unpacklo_epi16(keep, keep), kHi = _mm_unpackhi_epi16(keep, keep);
        // Two pixels: each lane of pixel p gets its coverage and what it keeps.
        auto two = [&](__m128i mm, __m128i kk, __m128i d8) {
            return _mm_add_epi16(mulhiByteFactor(mm, f4), mulhiByteFactor(d8, kk));
        };
        for (int q = 0; q < 2; ++q) {
            const __m128i mq = q ? mHi : mLo, kq = q ? kHi : kLo;
            const __m128i d = _mm_loadu_si128(p + q);
            const __m128i lo = two(_mm_unpacklo_epi32(mq, mq), _mm_unpacklo_epi32(kq, kq), _mm_unpacklo_epi8(zero, d));
            const __m128i hi = two(_mm_unpackhi_epi32(mq, mq), _mm_unpackhi_epi32(kq, kq), _mm_unpackhi_epi8(zero, d));
            _mm_storeu_si128(p + q, _mm_packus_epi16(lo, hi));
        }
    }
};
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
    // Row by row, a tile's stretch of the row at a time: each stops at its first texel that shows.
    auto mark = [&img](const auto* texels) {
        for (int y = 0; y < img.height; ++y) {
            const auto* row = texels + index(img.width, 0, y);
            std::uint8_t* tiles = &img.clearTiles[index(img.tilesX, 0, y / t)];
            for (int tx = 0; tx < img.tilesX; ++tx) {
                if (!tiles[tx]) continue;
                const int x0 = tx * t, x1 = std::min(img.width, x0 + t);
                if (std::any_of(row + x0, row + x1, [](auto v) { return v != 0; })) tiles[tx] = 0;
            }
        }
    };
    if (img.isMask())
        mark(img.mask.data());
    else
        mark(img.pixels.data());
}

// Where one output column (or row) reads: two source texels, and the weight of
// the second out of 1 << unitShift (the first has the rest).
struct Tap {
    int first = 0, second = 0;
    u32 weight = 0;
};

// One output row mixed from source rows r0 and r1 (texels or coverage bytes)
// with the second row weighing `ty` out of 1 << unitShift.
template <class T>
void mixRow(const T* r0, const T* r1, T* out, const std::vector<Tap>& columns, u32 ty, u32 unitShift) {
    const u32 unit = 1u << unitShift;
    u32 w[4];
    T q[4];
    for (const Tap& c : columns) {
        w[0] = (unit - c.weight) * (unit - ty);
        w[1] = c.weight * (unit - ty);
        w[2] = (unit - c.weight) * ty;
        w[3] = c.weight * ty;
        q[0] = r0[c.first];
        q[1] = r0[c.second];
        q[2] = r1[c.first];
        q[3] = r1[c.second];
        *out++ = mix4(q, w, 2 * unitShift);
    }
}

// Builds an image whose pixels each mix four source pixels: the taps of its
// columns and rows say which and how much (the weights are the same along a
// column or a row, so they are worked out once per axis).
PremultipliedImage mapped(const PremultipliedImage& src, const std::vector<Tap>& columns,
                          const std::vector<Tap>& rows, u32 unitShift) {
    const int w = static_cast<int>(columns.size()), h = static_cast<int>(rows.size());
    PremultipliedImage out = sized(src, w, h);
    for (int y = 0; y < h; ++y) {
        const Tap& r = rows[static_cast<std::size_t>(y)];
        if (src.isMask())
            mixRow(&src.mask[index(src.width, 0, r.first)], &src.mask[index(src.width, 0, r.second)],
                   &out.mask[index(w, 0, y)], columns, r.weight, unitShift);
        else
            mixRow(&src.pixels[index(src.width, 0, r.first)], &src.pixels[index(src.width, 0, r.second)],
                   &out.pixels[index(w, 0, y)], columns, r.weight, unitShift);
    }
    markClearTiles(out);
    return out;
}

// Taps of one axis of n source texels: output i reads texels made by tap(i).
template <class MakeTap>
std::vector<Tap> tapsAlong(int out, MakeTap tap) {
    std::vector<Tap> taps(static_cast<std::size_t>(out));
    for (int i = 0; i < out; ++i) taps[static_cast<std::size_t>(i)] = tap(i);
    return taps;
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

#if defined(TEPORA_SSE2_OPS)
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
#if defined(TEPORA_SSE2_OPS)
    const __m128i f4 = factors4(f);
    const bool vector = g_vector;  // read once: stores to the row might alias it
    for (; vector && x + 8 <= n; x += 8) {
        __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + x));
        __m128i t = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + x + 4));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), tintOpaque4(s, f4));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x + 4), tintOpaque4(t, f4));
    }
    for (; vector && x + 4 <= n; x += 4) {
        __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + x));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), tintOpaque4(s, f4));
    }
#endif
    for (; x < n; ++x) row[x] = tintOver(src[x], 0, f);
}

// Columns [0, n) of one upright row: source texels side by side.
template <class T>
void blitSpan(u32* row, const T* src, int n, const std::uint16_t f[4]) {
    int x = 0;
#if defined(TEPORA_SSE2_OPS)
    const __m128i f4 = factors4(f);
    const bool fullAlpha = f[3] == 256;
    const bool vector = g_vector;  // read once: stores to the row might alias it
    for (; vector && x + 4 <= n; x += 4) {
        __m128i s;
        if constexpr (sizeof(T) == 1) {
            std::uint32_t any;
            std::memcpy(&any, src + x, 4);
            if (!any) continue;
            s = spreadMask4(src + x);
        } else {
            s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + x));
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(s, _mm_setzero_si128())) == 0xFFFF) continue;
            if (fullAlpha && opaque4(s)) {
                _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), tintOpaque4(s, f4));
                continue;
            }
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
    if (static_cast<unsigned>(i) >= static_cast<unsigned>(img.width) ||
        static_cast<unsigned>(j) >= static_cast<unsigned>(img.height))
        return true;
    constexpr unsigned t = PremultipliedImage::kTile;
    const auto ti = static_cast<unsigned>(i) / t, tj = static_cast<unsigned>(j) / t;
    return img.clearTiles[tj * static_cast<unsigned>(img.tilesX) + ti] != 0;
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
        ex = engine::sine(end);
        ey = engine::cosine(end);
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
#if defined(TEPORA_SSE2_OPS)
    __m128i rowStep = _mm_set1_epi32(1 | img.width << 16);  // 16-bit pairs (1, width)
#endif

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
#if defined(TEPORA_SSE2_OPS)
    // Texel offsets j * width + i of four sample positions (16.16) inside the
    // image, in one multiply-add (both below 2^15).
    void offsets(__m128i us, __m128i vs, std::int32_t* off) const {
        const __m128i ij = _mm_or_si128(_mm_srli_epi32(us, 16), _mm_and_si128(vs, _mm_set1_epi32(-65536)));
        _mm_store_si128(reinterpret_cast<__m128i*>(off), _mm_madd_epi16(ij, rowStep));
    }
    // sample<true> of four mask samples along a row: their coverage in the low
    // four bytes. The same sums as mix4 on bytes, taken as rows then columns
    // (q0 gx + q1 fx) gy + (q2 gx + q3 fx) fy, which is the same integer.
    __m128i cover4(__m128i us, __m128i vs) const {
        const __m128i zero = _mm_setzero_si128();
        alignas(16) std::int32_t off[4];
        offsets(us, vs, off);
        // Per sample: the top pair of taps, then the bottom pair, as 16-bit lanes.
        const T* below = texels + img.width;
        auto pair = [](const T* p) {
            std::uint16_t v;
            std::memcpy(&v, p, 2);
            return static_cast<int>(v);
        };
        __m128i q = _mm_cvtsi32_si128(pair(texels + off[0]));
        q = _mm_insert_epi16(q, pair(below + off[0]), 1);
        q = _mm_insert_epi16(q, pair(texels + off[1]), 2);
        q = _mm_insert_epi16(q, pair(below + off[1]), 3);
        q = _mm_insert_epi16(q, pair(texels + off[2]), 4);
        q = _mm_insert_epi16(q, pair(below + off[2]), 5);
        q = _mm_insert_epi16(q, pair(texels + off[3]), 6);
        q = _mm_insert_epi16(q, pair(below + off[3]), 7);
        // All sixteen taps alike (clear, or inside a shape of even coverage): weights summing to 256 give them back.
        const int first = _mm_cvtsi128_si32(q) & 0xFF;
        const __m128i same = _mm_set1_epi8(static_cast<char>(first));
        if (_mm_movemask_epi8(_mm_cmpeq_epi8(q, same)) == 0xFFFF) return _mm_cvtsi32_si128(static_cast<int>(static_cast<u32>(first) * 0x01010101u));
        const __m128i fifteen = _mm_set1_epi32(15), sixteen = _mm_set1_epi32(16);
        const __m128i fx = _mm_and_si128(_mm_srli_epi32(us, 12), fifteen);
        const __m128i fy = _mm_and_si128(_mm_srli_epi32(vs, 12), fifteen);
        // Per sample, 16-bit pairs (16 - f, f) across and down.
        const __m128i hx = _mm_or_si128(_mm_sub_epi32(sixteen, fx), _mm_slli_epi32(fx, 16));
        const __m128i vy = _mm_or_si128(_mm_sub_epi32(sixteen, fy), _mm_slli_epi32(fy, 16));
        const __m128i rows01 = _mm_madd_epi16(_mm_unpacklo_epi8(q, zero), _mm_unpacklo_epi32(hx, hx));
        const __m128i rows23 = _mm_madd_epi16(_mm_unpackhi_epi8(q, zero), _mm_unpackhi_epi32(hx, hx));
        __m128i sum = _mm_madd_epi16(_mm_packs_epi32(rows01, rows23), vy);
        sum = _mm_srli_epi32(_mm_add_epi32(sum, _mm_set1_epi32(128)), 8);
        sum = _mm_packs_epi32(sum, sum);
        return _mm_packus_epi16(sum, sum);
    }
    // sample<true> of four word samples along a row, as four pixels: per
    // channel the same sum as mix4, neighbouring texels paired in one
    // multiply-add per row, the weights set up once for all four.
    __m128i words4(__m128i us, __m128i vs) const {
        const __m128i zero = _mm_setzero_si128();
        alignas(16) std::int32_t off[4];
        offsets(us, vs, off);
        const __m128i fifteen = _mm_set1_epi32(15), sixteen = _mm_set1_epi32(16);
        const __m128i fx = _mm_and_si128(_mm_srli_epi32(us, 12), fifteen);
        const __m128i fy = _mm_and_si128(_mm_srli_epi32(vs, 12), fifteen);
        const __m128i hx = _mm_or_si128(_mm_sub_epi32(sixteen, fx), _mm_slli_epi32(fx, 16));
        const __m128i gy = _mm_sub_epi32(sixteen, fy);
        // Per sample, 16-bit pairs: (gx gy, fx gy) for the top texels, (gx fy, fx fy) for the bottom ones.
        const __m128i wTop = _mm_mullo_epi16(hx, _mm_or_si128(gy, _mm_slli_epi32(gy, 16)));
        const __m128i wBottom = _mm_mullo_epi16(hx, _mm_or_si128(fy, _mm_slli_epi32(fy, 16)));
        auto pairs = [&](const T* p) {  // texels p[0], p[1] as 16-bit lanes r0 r1 g0 g1 b0 b1 a0 a1
            __m128i t = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p));
            return _mm_unpacklo_epi8(_mm_unpacklo_epi8(t, _mm_srli_si128(t, 4)), zero);
        };
        auto one = [&](int k, __m128i wt, __m128i wb) {
            const T* p = texels + off[k];
            __m128i sum = _mm_add_epi32(_mm_madd_epi16(pairs(p), wt), _mm_madd_epi16(pairs(p + img.width), wb));
            return _mm_srli_epi32(_mm_add_epi32(sum, _mm_set1_epi32(128)), 8);
        };
        __m128i a = one(0, _mm_shuffle_epi32(wTop, 0x00), _mm_shuffle_epi32(wBottom, 0x00));
        __m128i b = one(1, _mm_shuffle_epi32(wTop, 0x55), _mm_shuffle_epi32(wBottom, 0x55));
        __m128i c = one(2, _mm_shuffle_epi32(wTop, 0xAA), _mm_shuffle_epi32(wBottom, 0xAA));
        __m128i d = one(3, _mm_shuffle_epi32(wTop, 0xFF), _mm_shuffle_epi32(wBottom, 0xFF));
        return _mm_packus_epi16(_mm_packs_epi32(a, b), _mm_packs_epi32(c, d));
    }
#endif
};

// The columns of a row where all four taps of every sample lie inside the part.
struct Span {
    int first = 0, last = 0;
    bool has(int x, int n = 1) const { return x >= first && x + n <= last; }
};

// Where the samples of a row go: blended over a frame row (tinted), or, for
// masks sampled into a clear buffer, their coverage written as it is.
struct BlendSink {
    static constexpr bool kCover = false;
    u32* row;
    const std::uint16_t* f;
    void one(int x, u32 s) const {
        if (s) row[x] = tintOver(s, row[x], f);
    }
#if defined(TEPORA_SSE2_OPS)
    __m128i f4 = factors4(f);
    // Four pixels, not all clear.
    void four(int x, __m128i s) const {
        auto* out = reinterpret_cast<__m128i*>(row + x);
        if (f[3] == 256 && opaque4(s))
            _mm_storeu_si128(out, tintOpaque4(s, f4));
        else
            _mm_storeu_si128(out, tintOver4(s, _mm_loadu_si128(out), f4));
    }
    // Four coverage bytes (the low four), not all zero.
    void fourCover(int x, __m128i m) const {
        m = _mm_unpacklo_epi8(m, m);
        four(x, _mm_unpacklo_epi16(m, m));
    }
#endif
};

struct CoverSink {
    // Samples of clear stretches come back as zero at once (their taps are
    // read anyway), about what testing the clear tiles would cost.
    static constexpr bool kCover = true;
    std::uint8_t* row;
    void one(int x, u32 s) const { row[x] = static_cast<std::uint8_t>(s); }
#if defined(TEPORA_SSE2_OPS)
    void fourCover(int x, __m128i m) const {
        const int v = _mm_cvtsi128_si32(m);
        std::memcpy(row + x, &v, 4);
    }
#endif
};

// One row of the blit: columns [first, last) of the sink's row, sample
// positions (16.16, half a texel back) from (fu, fv) stepping (du, dv) per column.
template <class Sink, class T>
void blitRow(const Sink& sink, int first, int last, Span inside, std::int32_t fu, std::int32_t fv, std::int32_t du,
             std::int32_t dv, const RowSampler<T>& src, const SweepTest& sweep) {
    // The taps of a run of kRun columns span less than a tile each way when a
    // step is under two texels: they then lie in the (up to four) tiles at the
    // corners of their bounding box.
    constexpr int kRun = 8;
    static_assert(2 * (kRun - 1) + 2 <= PremultipliedImage::kTile);
    const bool canSkip = !Sink::kCover && std::abs(du) < 2 * 65536 && std::abs(dv) < 2 * 65536;
    auto clearRun = [&](std::int32_t u, std::int32_t v) {
        std::int32_t u1 = u + (kRun - 1) * du, v1 = v + (kRun - 1) * dv;
        int i0 = std::min(u, u1) >> 16, i1 = (std::max(u, u1) >> 16) + 1;
        int j0 = std::min(v, v1) >> 16, j1 = (std::max(v, v1) >> 16) + 1;
        return clearAt(src.img, i0, j0) && clearAt(src.img, i1, j0) && clearAt(src.img, i0, j1) &&
               clearAt(src.img, i1, j1);
    };
    auto one = [&](int x, std::int32_t u, std::int32_t v) {
        sink.one(x, inside.has(x) ? src.template sample<true>(u, v) : src.template sample<false>(u, v));
    };
#if defined(TEPORA_SSE2_OPS)
    const bool vector = g_vector;  // read once: stores to the row might alias it
    // The positions of the next four columns, rebuilt only after single steps.
    __m128i us = _mm_setzero_si128(), vs = us;
    bool inStep = false;
    const __m128i du4 = _mm_set1_epi32(4 * du), dv4 = _mm_set1_epi32(4 * dv);
    // Four columns from x, all taps inside.
    auto four = [&](int x, __m128i cu, __m128i cv) {
        if constexpr (sizeof(T) == 1) {
            const __m128i m = src.cover4(cu, cv);
            if (_mm_cvtsi128_si32(m) != 0) sink.fourCover(x, m);
        } else {
            const __m128i s = src.words4(cu, cv);
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(s, _mm_setzero_si128())) != 0xFFFF) sink.four(x, s);
        }
    };
#endif
#if defined(TEPORA_SSE2_OPS)
    if (vector && !canSkip && !sweep.on) {
        // No stretches to skip: single steps up to the inside, four at a time through it, single steps after.
        int x = first;
        for (const int to = std::min(last, std::max(first, inside.first)); x < to; ++x, fu += du, fv += dv)
            one(x, fu, fv);
        if (x + 4 <= inside.last) {
            us = _mm_set_epi32(fu + 3 * du, fu + 2 * du, fu + du, fu);
            vs = _mm_set_epi32(fv + 3 * dv, fv + 2 * dv, fv + dv, fv);
            for (; x + 4 <= inside.last; x += 4) {
                four(x, us, vs);
                us = _mm_add_epi32(us, du4);
                vs = _mm_add_epi32(vs, dv4);
            }
            fu = _mm_cvtsi128_si32(us);
            fv = _mm_cvtsi128_si32(vs);
        }
        for (; x < last; ++x, fu += du, fv += dv) one(x, fu, fv);
        return;
    }
#endif
    for (int x = first; x < last;) {
        if (canSkip && x + kRun <= last && clearRun(fu, fv)) {
            x += kRun;
            fu += kRun * du;
            fv += kRun * dv;
#if defined(TEPORA_SSE2_OPS)
            us = _mm_add_epi32(us, _mm_add_epi32(du4, du4));
            vs = _mm_add_epi32(vs, _mm_add_epi32(dv4, dv4));
#endif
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
#if defined(TEPORA_SSE2_OPS)
        for (; vector && x + 4 <= end && inside.has(x, 4); x += 4) {
            if (!inStep) {
                us = _mm_set_epi32(fu + 3 * du, fu + 2 * du, fu + du, fu);
                vs = _mm_set_epi32(fv + 3 * dv, fv + 2 * dv, fv + dv, fv);
                inStep = true;
            }
            four(x, us, vs);
            fu += 4 * du;
            fv += 4 * dv;
            us = _mm_add_epi32(us, du4);
            vs = _mm_add_epi32(vs, dv4);
        }
        if (x < end) inStep = false;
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

namespace {

// Each output texel the mean of a 2 x 2 block (the last one repeated at an odd edge).
std::vector<Tap> halvingTaps(int n) {
    return tapsAlong((n + 1) / 2, [n](int i) { return Tap{2 * i, std::min(2 * i + 1, n - 1), 1}; });
}

// Output texel centres sit a quarter texel off the source ones: weights 3/4 and 1/4.
std::vector<Tap> doublingTaps(int n) {
    return tapsAlong(2 * n, [n](int i) {
        const int s = i / 2;
        return Tap{s, std::clamp(i % 2 ? s + 1 : s - 1, 0, n - 1), 1};
    });
}

// Bilinear from n texels to `out`, the weight in sixteenths.
std::vector<Tap> resamplingTaps(int n, int out) {
    const float k = static_cast<float>(n) / static_cast<float>(out);
    return tapsAlong(out, [n, k](int i) {
        float f = std::clamp((static_cast<float>(i) + 0.5f) * k - 0.5f, 0.0f, static_cast<float>(n - 1));
        int a = static_cast<int>(f);
        return Tap{a, std::min(a + 1, n - 1), static_cast<u32>(std::lround((f - static_cast<float>(a)) * 16))};
    });
}

}  // namespace

PremultipliedImage halve(const PremultipliedImage& src) {
    if (!src.valid()) return {};
    return mapped(src, halvingTaps(src.width), halvingTaps(src.height), 1);
}

PremultipliedImage doubleSize(const PremultipliedImage& src) {
    if (!src.valid()) return {};
    return mapped(src, doublingTaps(src.width), doublingTaps(src.height), 2);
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
    return mapped(*src, resamplingTaps(src->width, width), resamplingTaps(src->height, height), 4);
}

namespace {

// Walks the rows of an affine blit of `part` of the image into the clip
// rectangle: row(y, x0, first, last, inside, fu, fv, du, dv, part) for each
// row that has columns to sample (columns counted from x0).
template <class Row>
void affineRows(const PixelRect& clip, const PremultipliedImage& image, const Affine& m, PixelRect part, Row&& row) {
    if (!image.valid() || clip.empty()) return;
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
    int x0 = std::max(clip.x, static_cast<int>(std::floor(minX)));
    int x1 = std::min(clip.x + clip.w, static_cast<int>(std::ceil(maxX)));
    int y0 = std::max(clip.y, static_cast<int>(std::floor(minY)));
    int y1 = std::min(clip.y + clip.h, static_cast<int>(std::ceil(maxY)));
    if (x0 >= x1 || y0 >= y1) return;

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
        row(y, x0, first, last, in, fu, fv, du32, dv32, part);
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
    if (mod.a == 0 || sweep.amount <= 0) return;
    Factors f(mod, image);
    std::optional<SweepTest> cut;
    affineRows(target.clip, image, m, part,
               [&](int y, int x0, int first, int last, Span in, std::int32_t fu, std::int32_t fv, std::int32_t du,
                   std::int32_t dv, const PixelRect& p) {
                   if (!cut) cut.emplace(sweep, p);
                   const BlendSink sink{target.row(y) + x0, f};
                   if (image.isMask())
                       blitRow(sink, first, last, in, fu, fv, du, dv, RowSampler<std::uint8_t>{image.mask.data(), image, p},
                               *cut);
                   else
                       blitRow(sink, first, last, in, fu, fv, du, dv, RowSampler<u32>{image.pixels.data(), image, p}, *cut);
               });
}

void blitAffineHalf(FrameBuffer& target, HalfScratch& scratch, const PremultipliedImage& mask,
                    const Affine& texelToPixel, Rgba8 mod) {
    const PixelRect c = target.clip;
    if (!mask.isMask() || mod.a == 0 || c.empty()) return;
    // Half pixel X covers frame columns c.x + 2 (X - 1) and the next: one spare before, two after.
    const int hw = c.w / 2 + 3, hh = c.h / 2 + 3;
    Affine toHalf{0.5f, 0, 0, 0.5f, 1 - 0.5f * static_cast<float>(c.x), 1 - 0.5f * static_cast<float>(c.y)};
    const Affine map = toHalf.then(texelToPixel);
    if (!keptFor(scratch, mask, map, c)) {
        scratch.cover.assign(index(hw, 0, hh), 0);
        std::uint8_t* cover = scratch.cover.data();
        affineRows(PixelRect{0, 0, hw, hh}, mask, map, {0, 0, -1, -1},
                   [&](int y, int x0, int first, int last, Span in, std::int32_t fu, std::int32_t fv,
                       std::int32_t du, std::int32_t dv, const PixelRect& p) {
                       blitRow(CoverSink{cover + index(hw, x0, y)}, first, last, in, fu, fv, du, dv,
                               RowSampler<std::uint8_t>{mask.mask.data(), mask, p}, SweepTest({}, p));
                   });
        scratch.serial = mask.serial;
        scratch.map = map;
        scratch.clip = c;
        scratch.vector = g_vector;
    }
    scratch.column.resize(static_cast<std::size_t>(hw));
    std::uint16_t* col = scratch.column.data();
    Factors f(mod, mask);
#if defined(TEPORA_SSE2_OPS)
    const MaskTint tint(f);
#endif
    for (int dy = 0; dy < c.h; ++dy) {
        // Frame row c.y + dy lies between half rows k and k + 1 (even) or k + 1 and k + 2 (odd), weights 1:3.
        const int k = dy / 2;
        const int r0 = dy % 2 ? k + 1 : k, r1 = r0 + 1;
        const u32 w0 = dy % 2 ? 12 : 4, w1 = 16 - w0;
        const std::uint8_t* a = scratch.cover.data() + index(hw, 0, r0);
        const std::uint8_t* b = a + hw * (r1 - r0);
        u32 any = 0;
        int x = 0;
#if defined(TEPORA_SSE2_OPS)
        const __m128i wa = _mm_set1_epi16(static_cast<short>(w0)), wb = _mm_set1_epi16(static_cast<short>(w1));
        const __m128i zero = _mm_setzero_si128();
        __m128i anyV = zero;
        for (; g_vector && x + 16 <= hw; x += 16) {
            const __m128i ta = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + x));
            const __m128i tb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + x));
            anyV = _mm_or_si128(anyV, _mm_or_si128(ta, tb));
            __m128i lo = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(ta, zero), wa),
                                       _mm_mullo_epi16(_mm_unpacklo_epi8(tb, zero), wb));
            __m128i hi = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(ta, zero), wa),
                                       _mm_mullo_epi16(_mm_unpackhi_epi8(tb, zero), wb));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(col + x), lo);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(col + x + 8), hi);
        }
        any = _mm_movemask_epi8(_mm_cmpeq_epi8(anyV, zero)) != 0xFFFF;
#endif
        for (; x < hw; ++x) {
            col[x] = static_cast<std::uint16_t>(a[x] * w0 + b[x] * w1);
            any |= col[x];
        }
        if (!any) continue;
        u32* row = target.row(c.y + dy) + c.x;
        // Columns 2j and 2j + 1: half columns j, j + 1 with weights 4, 12 and j + 1, j + 2 with 12, 4.
        auto even = [&](int j) { return (4u * col[j] + 12u * col[j + 1] + 128) >> 8; };
        auto odd = [&](int j) { return (12u * col[j + 1] + 4u * col[j + 2] + 128) >> 8; };
        int j = 0;
#if defined(TEPORA_SSE2_OPS)
        const __m128i k32 = _mm_set1_epi16(32);
        for (; g_vector && 2 * j + 16 <= c.w; j += 8) {
            auto load = [&](int at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(col + at)); };
            const __m128i c0 = load(j), c1 = load(j + 1), c2 = load(j + 2);
            // (4 a + 12 b + 128) >> 8 is (a + 3 b + 32) >> 6.
            const __m128i t = _mm_add_epi16(_mm_add_epi16(c1, _mm_slli_epi16(c1, 1)), k32);
            const __m128i e = _mm_srli_epi16(_mm_add_epi16(c0, t), 6), o = _mm_srli_epi16(_mm_add_epi16(c2, t), 6);
            const __m128i m0 = _mm_unpacklo_epi16(e, o), m1 = _mm_unpackhi_epi16(e, o);  // columns 2j .. 2j + 15
            tint.over8(row + 2 * j, m0);
            tint.over8(row + 2 * j + 8, m1);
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
#if defined(TEPORA_SSE2_OPS)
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

}  // namespace render
