// The renderer's own blits onto software surfaces: where texels land, how they
// blend, that nothing is written outside the clip rectangle, and the copies of
// pictures they sample.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>

#include "platform/sdl/GpuProbe.h"
#include "platform/sdl/PixelBlit.h"
#include "platform/sdl/SampleCache.h"
#include "support/TempDir.h"

using platform::sdl::Affine;
using platform::sdl::PremultipliedImage;

namespace {

using Pixel = std::uint32_t;  // 0xAARRGGBB

// Owns a 32-bit surface filled with one colour, so a changed pixel shows where a blit wrote. The
// deleter is stored with the pointer, which frees the surface when the test ends or an assertion
// returns early.
struct Surface {
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> s;
    Surface(int w, int h, Pixel fill)
        : s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888), &SDL_FreeSurface) {
        SDL_FillRect(s.get(), nullptr, fill);
    }
    // The pitch is in bytes and may include padding at the end of a row, so it is divided by 4 to
    // step in pixels; the width would be wrong for padded rows. There is no range check: x and y
    // must lie on the surface.
    Pixel at(int x, int y) const {
        return static_cast<const Pixel*>(
            s->pixels)[static_cast<std::size_t>(y) * static_cast<std::size_t>(s->pitch / 4) +
                       static_cast<std::size_t>(x)];
    }
    // Compares over this surface's size, so the other one must be at least as large.
    bool samePixels(const Surface& o) const {
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x)
                if (at(x, y) != o.at(x, y)) return false;
        return true;
    }
};

// A straight-alpha RGBA image from a function of the texel giving 0xAARRGGBB.
engine::ImageData image(int w, int h, const std::function<Pixel(int, int)>& colour) {
    engine::ImageData img;
    img.width = w;
    img.height = h;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The word is taken apart by shifts into R, G, B, A byte order, so the result does not
            // depend on the machine's endianness: 0x80FF0000 becomes 255, 0, 0, 128.
            Pixel p = colour(x, y);
            img.rgba.insert(img.rgba.end(),
                            {static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8),
                             static_cast<std::uint8_t>(p), static_cast<std::uint8_t>(p >> 24)});
        }
    return img;
}

// Distinct opaque colours, a different one per texel.
Pixel distinct(int x, int y) {
    // Red tells the column and green the row: texel (1, 0) is 0xFF320A55, from 40 + 10 = 50 and 0
    // + 10 = 10. Columns past 6 exceed a byte, but the excess is ORed into alpha bits that are
    // already set, so the texel stays opaque.
    return 0xFF000000u | static_cast<Pixel>(x * 40 + 10) << 16 | static_cast<Pixel>(y * 40 + 10) << 8 | 0x55u;
}

// White of varying coverage, transparent in places: a mask.
Pixel whiteShape(int x, int y) {
    // The + 1 keeps coverage within 1 to 255, so only the texels picked by the modulo are clear.
    // Texel (1, 0) has coverage 37 + 1 = 38; texel (1, 2) is clear because 1 + 2 divides by 3.
    return (x + y) % 3 == 0 ? 0 : static_cast<Pixel>((x * 37 + y * 11) % 255 + 1) << 24 | 0xFFFFFF;
}

int channel(Pixel p, int shift) { return static_cast<int>((p >> shift) & 0xFF); }

TEST(PixelBlit, UprightAndAffineBlitsAgreeAtWholePixels) {
    // Both kinds of picture are run, the opaque coloured one and the white one of varying
    // coverage, with a tint that changes every channel differently.
    for (auto colour : {distinct, whiteShape}) {
        PremultipliedImage img = platform::sdl::premultiply(image(9, 6, colour));
        Surface a(30, 20, 0xFF204060), b(30, 20, 0xFF204060);
        platform::sdl::blitUpright(a.s.get(), img, {0, 0, 9, 6}, 5, 7, {255, 200, 100, 180});
        // The last two numbers are the offset, so this identity matrix moves the picture by whole
        // pixels to (5, 7) and no texel is mixed with its neighbour.
        platform::sdl::blitAffine(b.s.get(), img, Affine{1, 0, 0, 1, 5, 7}, {255, 200, 100, 180});
        EXPECT_TRUE(a.samePixels(b));
        // Pixel (6, 8) shows texel (1, 1), which is not clear in either picture. Without this
        // check two blits that drew nothing would agree as well.
        EXPECT_NE(a.at(6, 8), 0xFF204060u);
    }
}

TEST(PixelBlit, QuarterTurnPutsEachTexelInItsPlace) {
    PremultipliedImage img = platform::sdl::premultiply(image(3, 2, distinct));
    Surface out(12, 8, 0xFF000000);
    // Texel (u, v) to pixel (10 - v, 2 + u): a quarter turn.
    platform::sdl::blitAffine(out.s.get(), img, Affine{0, 1, -1, 0, 10, 2}, {255, 255, 255, 255});
    int changed = 0;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 12; ++x) changed += out.at(x, y) != 0xFF000000u;
    // Six texels must change exactly six pixels: a wrong rounding at the edges would add or lose
    // some.
    EXPECT_EQ(changed, 6);
    // Texel row j covers v from j to j + 1, which lands between 9 - j and 10 - j, hence pixel
    // column 9 - j. Texel (0, 0) goes to (9, 2) and texel (2, 1) to (8, 4).
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 3; ++i) EXPECT_EQ(out.at(9 - j, 2 + i), distinct(i, j)) << i << "," << j;
}

TEST(PixelBlit, BlendsTintedSourceOverTheSurface) {
    struct Case {
        const char* what;
        Pixel source, dest;
        SDL_Color mod;
        Pixel expected;
    };
    // For half red over white, alpha 0x80 is 128 of 255, so 127 of the white remains: red is 128 +
    // 127 = 255, green and blue are 127 = 0x7F.
    const Case cases[] = {
        {"opaque replaces", 0xFFFF0000, 0xFF00FF00, {255, 255, 255, 255}, 0xFFFF0000},
        {"half red over black", 0x80FF0000, 0xFF000000, {255, 255, 255, 255}, 0xFF800000},
        {"half red over white", 0x80FF0000, 0xFFFFFFFF, {255, 255, 255, 255}, 0xFFFF7F7F},
        {"tint keeps red only", 0xFFFFFFFF, 0xFF000000, {255, 0, 0, 255}, 0xFFFF0000},
        {"half alpha tint", 0xFFFFFFFF, 0xFF000000, {255, 255, 255, 128}, 0xFF808080},
        {"clear leaves it", 0x00000000, 0xFF123456, {255, 255, 255, 255}, 0xFF123456},
    };
    for (const Case& c : cases) {
        PremultipliedImage img = platform::sdl::premultiply(image(5, 1, [&](int, int) { return c.source; }));
        Surface out(5, 1, c.dest);
        platform::sdl::blitUpright(out.s.get(), img, {0, 0, 5, 1}, 0, 0, c.mod);
        // The last pixel of the row is read, so the blit must also reach the end of its five
        // texels. One step of difference is allowed for rounding.
        for (int shift : {24, 16, 8, 0})
            EXPECT_NEAR(channel(out.at(4, 0), shift), channel(c.expected, shift), 1)
                << c.what << " bits " << shift;
    }
}

TEST(PixelBlit, WritesNothingOutsideTheClipRectangle) {
    PremultipliedImage img = platform::sdl::premultiply(image(40, 40, distinct));
    Surface out(16, 16, 0xFF000000);
    // Columns 3 to 8 and rows 4 to 8 may be written.
    SDL_Rect clip{3, 4, 6, 5};
    SDL_SetClipRect(out.s.get(), &clip);
    // Far larger than the surface and turned, then partly off every edge.
    platform::sdl::blitAffine(out.s.get(), img, Affine{0.9f, 0.4f, -0.4f, 0.9f, -10, -12},
                              {255, 255, 255, 255});
    // This one covers the whole surface, from -20 to 19 both ways, so only the clip rectangle
    // holds it back.
    platform::sdl::blitUpright(out.s.get(), img, {0, 0, 40, 40}, -20, -20, {255, 255, 255, 255});
    // It starts right of and below the clip rectangle, though still on the surface, so it must
    // draw nothing.
    platform::sdl::blitUpright(out.s.get(), img, {0, 0, 40, 40}, 12, 13, {255, 255, 255, 255});
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            bool inside = x >= 3 && x < 9 && y >= 4 && y < 9;
            if (!inside) {
                EXPECT_EQ(out.at(x, y), 0xFF000000u) << x << "," << y;
            }
        }
    // A pixel inside must have changed, or a blit that never writes would pass.
    EXPECT_NE(out.at(5, 6), 0xFF000000u);
}

TEST(PixelBlit, OneColourPicturesAreKeptAsMasksThatDrawTheSame) {
    PremultipliedImage mask = platform::sdl::premultiply(image(20, 20, whiteShape));
    ASSERT_TRUE(mask.isMask());
    EXPECT_FALSE(platform::sdl::premultiply(image(20, 20, distinct)).isMask());
    // The same picture as premultiplied words.
    PremultipliedImage words = mask;
    words.mask.clear();
    // Premultiplied white has its coverage in all four channels, and the multiplication copies the
    // byte into each: 0x26 becomes 0x26262626. The loop reads the original's mask because the
    // copy's was just cleared.
    for (std::uint8_t m : mask.mask) words.pixels.push_back(m * 0x01010101u);
    Surface a(30, 30, 0xFF336699), b(30, 30, 0xFF336699);
    // 0.8 and 0.6 make a pure turn, since 0.64 + 0.36 = 1, and put samples between texels, so the
    // filtering of both forms is compared too.
    Affine turn{0.8f, 0.6f, -0.6f, 0.8f, 12, 1};
    platform::sdl::blitAffine(a.s.get(), mask, turn, {200, 255, 120, 200});
    platform::sdl::blitAffine(b.s.get(), words, turn, {200, 255, 120, 200});
    EXPECT_TRUE(a.samePixels(b));
}

TEST(PixelBlit, ResizedCopiesKeepAUniformColour) {
    // The odd size does not halve evenly, which brings in the edge texels. The alpha below 255
    // makes the stored colour differ from the given one: red 200 at alpha 192 is kept as about
    // 151.
    PremultipliedImage img = platform::sdl::premultiply(image(21, 13, [](int, int) { return 0xC0C86432u; }));
    for (const PremultipliedImage& r :
         {platform::sdl::halve(img), platform::sdl::doubleSize(img), platform::sdl::resample(img, 37, 5),
          platform::sdl::resample(img, 4, 3)}) {
        ASSERT_TRUE(r.valid());
        // The reference is the premultiplied source pixel. Averaging equal values must give that
        // value back, apart from one step of rounding, also along the edges.
        for (Pixel p : r.pixels)
            for (int shift : {24, 16, 8, 0}) EXPECT_NEAR(channel(p, shift), channel(img.pixels[0], shift), 1);
    }
}

TEST(SampleCache, PicksACopyNearTheDrawnSize) {
    auto pic = engine::makePicture("p", image(100, 80, distinct));
    platform::sdl::SampleCache cache;
    struct Case {
        float w, h;
        int expectW, expectH;
    };
    // 120 x 90 is near enough to use the picture at its own size, 300 x 240 takes the doubled
    // copy, and a smaller drawing gets one of exactly its size, 50 x 41. One cache serves all
    // four, so an earlier copy must not be handed out for a size it does not suit.
    const Case cases[] = {{100, 80, 100, 80}, {120, 90, 100, 80}, {300, 240, 200, 160}, {50, 41, 50, 41}};
    for (const Case& c : cases) {
        const PremultipliedImage* img = cache.get(pic, c.w, c.h);
        ASSERT_NE(img, nullptr);
        EXPECT_EQ(img->width, c.expectW) << c.w;
        EXPECT_EQ(img->height, c.expectH) << c.h;
    }
    EXPECT_EQ(cache.get(nullptr, 10, 10), nullptr);
}

TEST(GpuProbe, SeesRenderNodesAndNvidiaDevices) {
    testsupport::TempDir dev;
    EXPECT_FALSE(platform::sdl::hasGpuDevice(dev.path()));
    std::filesystem::create_directories(dev / "dri");
    // A file in the dri folder is not enough; its name has to be that of a render node.
    std::ofstream(dev / "dri" / "by-path-unrelated");
    EXPECT_FALSE(platform::sdl::hasGpuDevice(dev.path()));
    std::ofstream(dev / "dri" / "renderD128");
    EXPECT_TRUE(platform::sdl::hasGpuDevice(dev.path()));
    testsupport::TempDir other;
    std::ofstream(other / "nvidia0");
    EXPECT_TRUE(platform::sdl::hasGpuDevice(other.path()));
}

}  // namespace
