// The picture pack's pixel codings: every one gives back the very pixels it was
// given, for the kinds of pictures the game draws and for the worst cases.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/image/PictureCoding.h"
#include "engine/image/PixelModel.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// A picture described by a function from position to red, green, blue and alpha, so a case needs
// no stored pixels.
struct Sample {
    const char* what;
    int width, height;
    std::function<std::array<std::uint8_t, 4>(int x, int y)> pixel;
};

// Lays the pixels out row by row, four bytes each, the form the coders take.
Bytes draw(const Sample& s) {
    Bytes rgba;
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x)
            for (const auto v : s.pixel(x, y)) rgba.push_back(v);
    return rgba;
}

// Clamping comes before the cast, because a value past 255 would otherwise wrap round to a wrong
// shade.
std::uint8_t byte(double v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0, 255.0))); }

// A disc of one colour, its edge antialiased, as cairo draws one.
std::array<std::uint8_t, 4> disc(int x, int y) {
    // Signed distance to the rim, negative inside the disc of radius 25.
    const double d = std::hypot(x - 40.3, y - 30.7) - 25.0;
    // Alpha falls across one pixel at the rim: d = -0.5 gives 255, d = 0 gives 128 and d = 0.5
    // gives 0. Further in or out, byte() clamps it.
    return {250, 140, 89, byte((0.5 - d) * 255)};
}

// Tests below pick samples by index: 1 is the flat colour, 4 the disc and 6 the noise. A new
// sample belongs at the end.
const Sample kSamples[] = {
    {"one pixel", 1, 1, [](int, int) { return std::array<std::uint8_t, 4>{1, 2, 3, 4}; }},
    {"a flat colour", 64, 48, [](int, int) { return std::array<std::uint8_t, 4>{97, 182, 223, 255}; }},
    {"transparent", 33, 17, [](int, int) { return std::array<std::uint8_t, 4>{0, 0, 0, 0}; }},
    {"a vertical gradient", 50, 200, [](int, int y) { return std::array<std::uint8_t, 4>{byte(y * 1.2), 182, byte(255 - y), 255}; }},
    {"a disc with a soft edge", 81, 61, disc},
    {"every value of every byte", 256, 3,
     [](int x, int y) {
         const auto v = static_cast<std::uint8_t>(x);
         // The sums may pass 255 and wrap on purpose. Since 7 is odd, the third byte still takes
         // each of the 256 values once in a row.
         return std::array<std::uint8_t, 4>{v, static_cast<std::uint8_t>(255 - v), static_cast<std::uint8_t>(v * 7 + y), static_cast<std::uint8_t>(v ^ 0x5a)};
     }},
    {"noise", 37, 29,
     [](int x, int y) {
         // Unsigned products wrap by definition, so this hash gives the same noise on every run.
         // Its four bytes become the pixel, leaving a coder little to predict.
         const unsigned h = (static_cast<unsigned>(x) * 73856093u ^ static_cast<unsigned>(y) * 19349663u) * 2654435761u;
         return std::array<std::uint8_t, 4>{static_cast<std::uint8_t>(h >> 24), static_cast<std::uint8_t>(h >> 16),
                                            static_cast<std::uint8_t>(h >> 8), static_cast<std::uint8_t>(h)};
     }},
};

}  // namespace

TEST(PictureCoding, EveryLayoutForDeflateGivesBackThePixels) {
    for (const auto& s : kSamples) {
        SCOPED_TRACE(s.what);
        const Bytes rgba = draw(s);
        const auto layouts = engine::encodePicture(rgba, s.width, s.height);
        ASSERT_GE(layouts.size(), 7u) << "plain and six filter choices at least";
        for (const auto& layout : layouts) {
            SCOPED_TRACE(static_cast<int>(layout.coding));
            // Callers can size a buffer from maxCodedSize, so no layout may exceed it.
            EXPECT_LE(layout.bytes.size(), engine::maxCodedSize(s.width, s.height));
            // Filled with a marker value, so that pixels the decoder failed to write do not pass
            // by chance.
            Bytes back(rgba.size(), 0xee);
            ASSERT_TRUE(engine::decodePicture(layout.coding, layout.bytes, s.width, s.height, back));
            // Compared as a plain condition, which keeps a failure from printing thousands of
            // bytes.
            EXPECT_TRUE(back == rgba);
        }
    }
}

TEST(PictureCoding, APaletteHoldsUpTo256Colours) {
    for (const int colours : {1, 2, 255, 256, 257}) {
        SCOPED_TRACE(colours);
        Bytes rgba;
        // The number is split over red and green, so colour 256 is (0, 1, 7, 255) and differs from
        // colour 0. With 257 there is one more than a palette can hold, and that layout must be
        // absent.
        for (int i = 0; i < colours; ++i)
            for (const int v : {i, i >> 8, 7, 255}) rgba.push_back(static_cast<std::uint8_t>(v));
        const auto layouts = engine::encodePicture(rgba, colours, 1);
        const bool hasPalette = std::any_of(layouts.begin(), layouts.end(),
                                            [](const auto& l) { return l.coding == engine::PictureCoding::Palette; });
        EXPECT_EQ(hasPalette, colours <= 256);
    }
}

TEST(PictureCoding, ALayoutOfTheWrongSizeOrAnUnknownFilterIsRefused) {
    const Bytes rgba = draw(kSamples[4]);
    const int w = kSamples[4].width, h = kSamples[4].height;
    for (const auto& layout : engine::encodePicture(rgba, w, h)) {
        SCOPED_TRACE(static_cast<int>(layout.coding));
        Bytes back(rgba.size());
        // A single missing byte must be enough for a refusal, in each of the codings.
        Bytes shorter(layout.bytes.begin(), layout.bytes.end() - 1);
        EXPECT_FALSE(engine::decodePicture(layout.coding, shorter, w, h, back));
        if (layout.coding == engine::PictureCoding::Filtered) {
            Bytes unknown = layout.bytes;
            // The first byte of a filtered layout selects a filter, and 5 is not one the decoder
            // accepts.
            unknown[0] = 5;
            EXPECT_FALSE(engine::decodePicture(layout.coding, unknown, w, h, back));
        }
    }
}

TEST(PixelModel, GivesBackThePixelsAndFlatAreasCostAlmostNothing) {
    for (const auto& s : kSamples) {
        SCOPED_TRACE(s.what);
        const Bytes rgba = draw(s);
        const Bytes coded = engine::encodePixels(rgba, s.width, s.height);
        Bytes back(rgba.size(), 0xee);
        ASSERT_TRUE(engine::decodePixels(coded, s.width, s.height, back));
        EXPECT_TRUE(back == rgba);
    }
    const Sample& flat = kSamples[1];
    // The raw picture takes 64 x 48 x 4 = 12288 bytes.
    EXPECT_LT(engine::encodePixels(draw(flat), flat.width, flat.height).size(), 40u);
}

TEST(PixelModel, CodedBytesCutShortAreRefused) {
    // Noise hardly compresses, so half of its coded bytes cannot hold the whole picture.
    const Sample& s = kSamples[6];
    const Bytes rgba = draw(s);
    const Bytes coded = engine::encodePixels(rgba, s.width, s.height);
    Bytes back(rgba.size());
    EXPECT_FALSE(engine::decodePixels(std::span(coded).first(coded.size() / 2), s.width, s.height, back));
    // Here the coded bytes are complete but the output is one pixel short, which must be refused
    // rather than written past its end.
    EXPECT_FALSE(engine::decodePixels(coded, s.width, s.height, std::span(back).first(back.size() - 4)));
}
