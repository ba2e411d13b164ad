// The renderer's blits into frame buffers: where texels land, how they blend,
// smooth edges of turned pictures, that nothing is written outside the clip
// rectangle, and the copies of pictures they sample.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>
#include <algorithm>

#include "render/PixelBlit.h"
#include "render/SampleCache.h"

using render::Affine;
using render::PremultipliedImage;

namespace {

using Pixel = std::uint32_t;  // 0xAARRGGBB in the tests' cases, for reading

// The frame buffer's words hold R, G, B, A in memory order.
Pixel toArgb(std::uint32_t w) { return (w & 0xFF00FF00u) | (w >> 16 & 0xFFu) | (w & 0xFFu) << 16; }

struct Surface {
    render::FrameBuffer s;
    Surface(int w, int h, Pixel fill) {
        s.resize(w, h);
        std::fill(s.pixels.begin(), s.pixels.end(), toArgb(fill));  // the swap is its own inverse
    }
    Pixel at(int x, int y) const {
        return toArgb(s.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(s.width) +
                               static_cast<std::size_t>(x)]);
    }
    bool samePixels(const Surface& o) const { return s.pixels == o.s.pixels; }
};

// A straight-alpha RGBA image from a function of the texel giving 0xAARRGGBB.
engine::ImageData image(int w, int h, const std::function<Pixel(int, int)>& colour) {
    engine::ImageData img;
    img.width = w;
    img.height = h;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Pixel p = colour(x, y);
            img.rgba.insert(img.rgba.end(),
                            {static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8),
                             static_cast<std::uint8_t>(p), static_cast<std::uint8_t>(p >> 24)});
        }
    return img;
}

// Distinct opaque colours, a different one per texel.
Pixel distinct(int x, int y) {
    return 0xFF000000u | static_cast<Pixel>(x * 40 + 10) << 16 | static_cast<Pixel>(y * 40 + 10) << 8 | 0x55u;
}

// White of varying coverage, transparent in places: a mask.
Pixel whiteShape(int x, int y) {
    return (x + y) % 3 == 0 ? 0 : static_cast<Pixel>((x * 37 + y * 11) % 255 + 1) << 24 | 0xFFFFFF;
}

int channel(Pixel p, int shift) { return static_cast<int>((p >> shift) & 0xFF); }

TEST(PixelBlit, UprightAndAffineBlitsAgreeAtWholePixels) {
    for (auto colour : {distinct, whiteShape}) {
        PremultipliedImage img = render::premultiply(image(9, 6, colour));
        Surface a(30, 20, 0xFF204060), b(30, 20, 0xFF204060);
        render::blitUpright(a.s, img, {0, 0, 9, 6}, 5, 7, {255, 200, 100, 180});
        render::blitAffine(b.s, img, Affine{1, 0, 0, 1, 5, 7}, {255, 200, 100, 180});
        EXPECT_TRUE(a.samePixels(b));
        EXPECT_NE(a.at(6, 8), 0xFF204060u);
    }
}

TEST(PixelBlit, QuarterTurnPutsEachTexelInItsPlace) {
    PremultipliedImage img = render::premultiply(image(3, 2, distinct));
    Surface out(12, 8, 0xFF000000);
    // Texel (u, v) to pixel (10 - v, 2 + u): a quarter turn.
    render::blitAffine(out.s, img, Affine{0, 1, -1, 0, 10, 2}, {255, 255, 255, 255});
    int changed = 0;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 12; ++x) changed += out.at(x, y) != 0xFF000000u;
    EXPECT_EQ(changed, 6);
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 3; ++i) EXPECT_EQ(out.at(9 - j, 2 + i), distinct(i, j)) << i << "," << j;
}

TEST(PixelBlit, BlendsTintedSourceOverTheSurface) {
    struct Case {
        const char* what;
        Pixel source, dest;
        render::Rgba8 mod;
        Pixel expected;
    };
    const Case cases[] = {
        {"opaque replaces", 0xFFFF0000, 0xFF00FF00, {255, 255, 255, 255}, 0xFFFF0000},
        {"half red over black", 0x80FF0000, 0xFF000000, {255, 255, 255, 255}, 0xFF800000},
        {"half red over white", 0x80FF0000, 0xFFFFFFFF, {255, 255, 255, 255}, 0xFFFF7F7F},
        {"tint keeps red only", 0xFFFFFFFF, 0xFF000000, {255, 0, 0, 255}, 0xFFFF0000},
        {"half alpha tint", 0xFFFFFFFF, 0xFF000000, {255, 255, 255, 128}, 0xFF808080},
        {"clear leaves it", 0x00000000, 0xFF123456, {255, 255, 255, 255}, 0xFF123456},
    };
    for (const Case& c : cases) {
        PremultipliedImage img = render::premultiply(image(5, 1, [&](int, int) { return c.source; }));
        Surface out(5, 1, c.dest);
        render::blitUpright(out.s, img, {0, 0, 5, 1}, 0, 0, c.mod);
        for (int shift : {24, 16, 8, 0})
            EXPECT_NEAR(channel(out.at(4, 0), shift), channel(c.expected, shift), 1)
                << c.what << " bits " << shift;
    }
}

TEST(PixelBlit, WritesNothingOutsideTheClipRectangle) {
    PremultipliedImage img = render::premultiply(image(40, 40, distinct));
    Surface out(16, 16, 0xFF000000);
    out.s.clip = {3, 4, 6, 5};
    // Far larger than the surface and turned, then partly off every edge.
    render::blitAffine(out.s, img, Affine{0.9f, 0.4f, -0.4f, 0.9f, -10, -12},
                              {255, 255, 255, 255});
    render::blitUpright(out.s, img, {0, 0, 40, 40}, -20, -20, {255, 255, 255, 255});
    render::blitUpright(out.s, img, {0, 0, 40, 40}, 12, 13, {255, 255, 255, 255});
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            bool inside = x >= 3 && x < 9 && y >= 4 && y < 9;
            if (!inside) {
                EXPECT_EQ(out.at(x, y), 0xFF000000u) << x << "," << y;
            }
        }
    EXPECT_NE(out.at(5, 6), 0xFF000000u);
}

TEST(PixelBlit, OneColourPicturesAreKeptAsMasksThatDrawTheSame) {
    PremultipliedImage mask = render::premultiply(image(20, 20, whiteShape));
    ASSERT_TRUE(mask.isMask());
    EXPECT_FALSE(render::premultiply(image(20, 20, distinct)).isMask());
    // The same picture as premultiplied words.
    PremultipliedImage words = mask;
    words.mask.clear();
    for (std::uint8_t m : mask.mask) words.pixels.push_back(m * 0x01010101u);
    Surface a(30, 30, 0xFF336699), b(30, 30, 0xFF336699);
    Affine turn{0.8f, 0.6f, -0.6f, 0.8f, 12, 1};
    render::blitAffine(a.s, mask, turn, {200, 255, 120, 200});
    render::blitAffine(b.s, words, turn, {200, 255, 120, 200});
    EXPECT_TRUE(a.samePixels(b));
}

TEST(PixelBlit, ResizedCopiesKeepAUniformColour) {
    PremultipliedImage img = render::premultiply(image(21, 13, [](int, int) { return 0xC0C86432u; }));
    for (const PremultipliedImage& r :
         {render::halve(img), render::doubleSize(img), render::resample(img, 37, 5),
          render::resample(img, 4, 3)}) {
        ASSERT_TRUE(r.valid());
        for (Pixel p : r.pixels)
            for (int shift : {24, 16, 8, 0}) EXPECT_NEAR(channel(p, shift), channel(img.pixels[0], shift), 1);
    }
}

// Texel (x, y) of a premultiplied image as one word (a mask's coverage in the low byte).
std::uint32_t texel(const PremultipliedImage& img, int x, int y) {
    const auto i = static_cast<std::size_t>(y) * static_cast<std::size_t>(img.width) + static_cast<std::size_t>(x);
    return img.isMask() ? img.mask[i] : img.pixels[i];
}

// The weighted mean of four texels, each channel on its own, rounded half up.
std::uint32_t meanOf(const std::uint32_t q[4], const std::uint32_t w[4], int shift) {
    std::uint32_t out = 0;
    for (int c = 0; c < 32; c += 8) {
        std::uint32_t sum = (1u << shift) >> 1;
        for (int k = 0; k < 4; ++k) sum += ((q[k] >> c) & 0xFF) * w[k];
        out |= ((sum >> shift) & 0xFF) << c;
    }
    return out;
}

// Bilinear resampling worked out texel by texel, as plainly as it can be said.
std::vector<std::uint32_t> plainResample(const PremultipliedImage& src, int width, int height) {
    std::vector<std::uint32_t> out;
    const float kx = static_cast<float>(src.width) / static_cast<float>(width);
    const float ky = static_cast<float>(src.height) / static_cast<float>(height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            float fx = std::clamp((static_cast<float>(x) + 0.5f) * kx - 0.5f, 0.0f, static_cast<float>(src.width - 1));
            float fy = std::clamp((static_cast<float>(y) + 0.5f) * ky - 0.5f, 0.0f, static_cast<float>(src.height - 1));
            int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
            int x1 = std::min(x0 + 1, src.width - 1), y1 = std::min(y0 + 1, src.height - 1);
            auto tx = static_cast<std::uint32_t>(std::lround((fx - static_cast<float>(x0)) * 16));
            auto ty = static_cast<std::uint32_t>(std::lround((fy - static_cast<float>(y0)) * 16));
            const std::uint32_t q[4] = {texel(src, x0, y0), texel(src, x1, y0), texel(src, x0, y1), texel(src, x1, y1)};
            const std::uint32_t w[4] = {(16 - tx) * (16 - ty), tx * (16 - ty), (16 - tx) * ty, tx * ty};
            out.push_back(meanOf(q, w, 8));
        }
    return out;
}

std::vector<std::uint32_t> texels(const PremultipliedImage& img) {
    std::vector<std::uint32_t> out;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) out.push_back(texel(img, x, y));
    return out;
}

// Halvings (2 x 2 means, the last row or column repeated at an odd edge), doublings
// (3:1 weights) and resampled copies have the texels the plain sums give, for pictures
// of many colours and masks, odd sizes, enlarged, shrunk a little and shrunk far.
TEST(PixelBlit, ResizedCopiesHaveTheTexelsOfThePlainSums) {
    for (const PremultipliedImage& img :
         {render::premultiply(image(23, 17, [](int x, int y) { return distinct(x, y) & 0x7FFFFFFFu; })),
          render::premultiply(image(23, 17, whiteShape))}) {
        std::vector<std::uint32_t> halved;
        for (int y = 0; y < (img.height + 1) / 2; ++y)
            for (int x = 0; x < (img.width + 1) / 2; ++x) {
                int x1 = std::min(2 * x + 1, img.width - 1), y1 = std::min(2 * y + 1, img.height - 1);
                const std::uint32_t q[4] = {texel(img, 2 * x, 2 * y), texel(img, x1, 2 * y), texel(img, 2 * x, y1),
                                            texel(img, x1, y1)};
                const std::uint32_t w[4] = {1, 1, 1, 1};
                halved.push_back(meanOf(q, w, 2));
            }
        EXPECT_EQ(texels(render::halve(img)), halved);
        std::vector<std::uint32_t> doubled;
        for (int y = 0; y < 2 * img.height; ++y)
            for (int x = 0; x < 2 * img.width; ++x) {
                int sx = x / 2, sy = y / 2;
                int nx = std::clamp(x % 2 ? sx + 1 : sx - 1, 0, img.width - 1);
                int ny = std::clamp(y % 2 ? sy + 1 : sy - 1, 0, img.height - 1);
                const std::uint32_t q[4] = {texel(img, sx, sy), texel(img, nx, sy), texel(img, sx, ny), texel(img, nx, ny)};
                const std::uint32_t w[4] = {9, 3, 3, 1};
                doubled.push_back(meanOf(q, w, 4));
            }
        EXPECT_EQ(texels(render::doubleSize(img)), doubled);
        struct Size {
            int w, h;
        };
        for (Size s : {Size{57, 31}, Size{19, 15}, Size{23, 9}, Size{12, 9}})
            EXPECT_EQ(texels(render::resample(img, s.w, s.h)), plainResample(img, s.w, s.h)) << s.w << "x" << s.h;
        // Shrunk to under half, it is halved first, then resampled.
        EXPECT_EQ(texels(render::resample(img, 5, 4)), plainResample(render::halve(render::halve(img)), 5, 4));
    }
}

// An exact-size copy is made once per size and kept; made from the kept halvings
// of a picture it has the same texels as made from the picture itself.
TEST(SampleCache, MakesEachExactSizeCopyOnceAndTheSameWhicheverWayItCame) {
    auto pic = engine::makePicture("p", image(100, 80, distinct));
    const PremultipliedImage full = render::premultiply(*pic->image);
    render::SampleCache cache;
    cache.beginFrame(render::ChannelOrder::Rgba);
    ASSERT_NE(cache.get(pic, 13, 10), nullptr);  // turned: keeps the halvings down to 13 x 10
    for (int round = 0; round < 2; ++round) {
        const PremultipliedImage* small = cache.getExact(pic, 21, 17);
        ASSERT_NE(small, nullptr);
        EXPECT_EQ(texels(*small), texels(render::resample(full, 21, 17)));
        EXPECT_EQ(cache.copiesMade(), 1u);
    }
    EXPECT_EQ(cache.getExact(pic, 100, 80)->serial, cache.getExact(pic, 100, 80)->serial);
    EXPECT_EQ(cache.copiesMade(), 1u);  // the picture's own size is the picture
}

TEST(SampleCache, PicksACopyNearTheDrawnSize) {
    auto pic = engine::makePicture("p", image(100, 80, distinct));
    render::SampleCache cache;
    struct Case {
        float w, h;
        int expectW, expectH;
    };
    // Turned pictures sample the halving nearest the drawn size, or a double copy when far larger.
    const Case cases[] = {{100, 80, 100, 80}, {120, 90, 100, 80}, {300, 240, 200, 160}, {71, 57, 100, 80},
                          {50, 41, 50, 40},
                          {49, 39, 50, 40}, {20, 10, 25, 20}, {12, 9, 13, 10}};
    for (const Case& c : cases) {
        const PremultipliedImage* img = cache.get(pic, c.w, c.h);
        ASSERT_NE(img, nullptr);
        EXPECT_EQ(img->width, c.expectW) << c.w;
        EXPECT_EQ(img->height, c.expectH) << c.h;
    }
    EXPECT_EQ(cache.get(nullptr, 10, 10), nullptr);
    const PremultipliedImage* exact = cache.getExact(pic, 37, 23);
    ASSERT_NE(exact, nullptr);
    EXPECT_EQ(exact->width, 37);
    EXPECT_EQ(exact->height, 23);
}

// A turned opaque square over black: bilinear sampling leaves part-covered
// pixels along its edges instead of a staircase of whole ones.
TEST(PixelBlit, TurnedPicturesGetSmoothEdges) {
    PremultipliedImage img = render::premultiply(image(40, 40, [](int, int) { return 0xFFFFFFFFu; }));
    Surface out(80, 80, 0xFF000000);
    render::blitAffine(out.s, img, Affine{0.866f, 0.5f, -0.5f, 0.866f, 40, 10}, {255, 255, 255, 255});
    int full = 0, partial = 0;
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 80; ++x) {
            int v = channel(out.at(x, y), 16);
            full += v == 255;
            partial += v > 0 && v < 255;
        }
    EXPECT_NEAR(full, 1600 - 160, 100);  // about the square's area, less its rim
    EXPECT_GT(partial, 100);            // the rim, about a pixel wide all round
}

// The vector and the plain paths of every blit give the same pixels.
TEST(PixelBlit, VectorAndPlainPathsDrawTheSame) {
    auto drawAll = [](bool vector) {
        render::setVectorBlits(vector);
        Surface out(64, 48, 0xFF405060);
        PremultipliedImage words = render::premultiply(image(23, 17, distinct)),
                           mask = render::premultiply(image(19, 21, whiteShape));
        for (const PremultipliedImage* img : {&words, &mask}) {
            render::blitUpright(out.s, *img, {0, 0, img->width, img->height}, 3, 5, {255, 200, 100, 180});
            render::blitUpright(out.s, *img, {0, 0, img->width, img->height}, 30, 2, {255, 255, 255, 255});
            render::blitAffine(out.s, *img, Affine{0.8f, 0.6f, -0.6f, 0.8f, 30, 10}, {200, 255, 120, 200});
            render::blitAffine(out.s, *img, Affine{1.7f, -0.3f, 0.4f, 1.2f, 5, 20}, {255, 255, 255, 255},
                               {2, 3, 10, 9});
            render::blitAffine(out.s, *img, Affine{1.5f, 0, 0, 1.5f, 20, 14}, {255, 255, 255, 255}, {0, 0, -1, -1},
                               {0.63f, false, 1, 1});
        }
        render::fillRect(out.s, {7, 9, 33, 21}, {10, 200, 30, 120});
        render::fillRect(out.s, {50, 30, 13, 9}, {10, 20, 30, 255});
        // Opaque pictures, copied and blended, tinted or not, upright and turned.
        PremultipliedImage solid = render::premultiply(image(21, 13, distinct));
        render::blitUpright(out.s, solid, {0, 0, solid.width, solid.height}, 1, 30, {255, 255, 255, 255});
        render::blitUpright(out.s, solid, {0, 0, solid.width, solid.height}, 40, 33, {250, 217, 154, 255});
        render::blitAffine(out.s, solid, Affine{0.9f, 0.3f, -0.3f, 0.9f, 25, 20}, {255, 255, 255, 255});
        render::blitAffine(out.s, solid, Affine{1.2f, -0.5f, 0.5f, 1.2f, 8, 12}, {240, 180, 255, 255});
        // A soft mask over the whole frame at half resolution: clear, even and edged stretches.
        PremultipliedImage rays = render::premultiply(image(40, 40, [](int x, int y) {
            return (x / 6 + y / 9) % 2 ? 0u : (x % 6 == 0 ? 0x40FFFFFFu : (y % 9 < 3 ? 0xFFFFFFFFu : 0x8CFFFFFFu));
        }));
        render::HalfScratch scratch;
        render::blitAffineHalf(out.s, scratch, rays, Affine{2.2f, 1.1f, -1.1f, 2.2f, 10, -20}, {250, 230, 200, 102});
        render::blitAffineHalf(out.s, scratch, rays, Affine{2.1f, -1.2f, 1.2f, 2.1f, 0, 40}, {255, 255, 255, 240});
        render::setVectorBlits(true);
        return out;
    };
    Surface vector = drawAll(true), plain = drawAll(false);
    EXPECT_TRUE(vector.samePixels(plain));
}

}  // namespace
