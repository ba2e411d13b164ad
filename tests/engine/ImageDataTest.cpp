/*
 * Checks the engine's image reading and writing on pixels held in memory and on files in a
 * temporary folder. PNG must give back the exact bytes, JPEG only the size and roughly the colour.
 * Input that cannot be used yields an image whose valid() is false, or an empty result when
 * encoding, instead of an exception. The stb writer produces the JPEG, BMP and TGA input, so those
 * cases do not depend on the engine's own encoder.
 */
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <fstream>

#include "engine/image/ImageData.h"
#include "support/TempDir.h"

using engine::decodeImage;
using engine::encodePng;
using engine::ImageData;

namespace {

// 3 x 2 pixels, every one different, with partial transparency.
ImageData sampleImage() {
    ImageData image;
    image.width = 3;
    image.height = 2;
    // Four bytes a pixel, row by row. The third pixel is blue with alpha 0: a coder that cleared
    // hidden colours would fail the round trip.
    image.rgba = {255, 0,  0,  255, 0,  255, 0,  128, 0,   0,   255, 0,
                  10,  20, 30, 40,  50, 60,  70, 80,  200, 210, 220, 255};
    return image;
}

// The stb writer may hand over its output in several calls, so each piece is appended; context is
// the vector to fill.
void appendTo(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

TEST(ImageData, PngRoundTripKeepsEveryPixel) {
    ImageData original = sampleImage();
    std::vector<std::uint8_t> png = encodePng(original);
    // More than the 8 bytes of a PNG signature, whose letters start at its second byte.
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(png[1], 'P');

    ImageData decoded = decodeImage(png);
    ASSERT_TRUE(decoded.valid());
    EXPECT_EQ(decoded.width, 3);
    EXPECT_EQ(decoded.height, 2);
    EXPECT_EQ(decoded.rgba, original.rgba);
}

TEST(ImageData, PngFileRoundTrip) {
    testsupport::TempDir dir;
    ASSERT_TRUE(engine::writePngFile(dir / "pic.png", sampleImage()));
    EXPECT_EQ(engine::loadImageFile(dir / "pic.png").rgba, sampleImage().rgba);
    EXPECT_FALSE(engine::loadImageFile(dir / "absent.png").valid());
    // The folder does not exist, and writing must fail rather than create it.
    EXPECT_FALSE(engine::writePngFile(dir / "no-folder" / "pic.png", sampleImage()));
}

TEST(ImageData, JpegDecodesToItsSizeAndRoughColour) {
    std::vector<std::uint8_t> rgb(16 * 8 * 3);
    for (std::size_t i = 0; i < rgb.size(); i += 3) {
        rgb[i] = 200;
        rgb[i + 1] = 100;
        rgb[i + 2] = 50;
    }
    std::vector<std::uint8_t> jpeg;
    ASSERT_TRUE(stbi_write_jpg_to_func(appendTo, &jpeg, 16, 8, 3, rgb.data(), 90));

    ImageData decoded = decodeImage(jpeg);
    ASSERT_TRUE(decoded.valid());
    EXPECT_EQ(decoded.width, 16);
    EXPECT_EQ(decoded.height, 8);
    // JPEG is lossy, so a small deviation is allowed. It has no alpha, so that must come out as
    // exactly 255.
    EXPECT_NEAR(decoded.rgba[0], 200, 6);
    EXPECT_NEAR(decoded.rgba[1], 100, 6);
    EXPECT_NEAR(decoded.rgba[2], 50, 6);
    EXPECT_EQ(decoded.rgba[3], 255);
}

TEST(ImageData, UndecodableInputGivesAnInvalidImage) {
    const std::vector<std::vector<std::uint8_t>> inputs = {
        {},
        {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'},
        {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0},  // a PNG signature cut short
    };
    for (const auto& bytes : inputs) EXPECT_FALSE(decodeImage(bytes).valid());
}

TEST(ImageData, WellFormedPicturesOfOtherFormatsAreRefused) {
    // Only PNG and JPEG are read: a download in any other format never reaches a decoder.
    const ImageData image = sampleImage();
    std::vector<std::uint8_t> bmp, tga;
    // Asserting that the writer succeeded shows that the refusal below is due to the format and
    // not to empty input.
    ASSERT_TRUE(stbi_write_bmp_to_func(appendTo, &bmp, image.width, image.height, 4, image.rgba.data()));
    ASSERT_TRUE(stbi_write_tga_to_func(appendTo, &tga, image.width, image.height, 4, image.rgba.data()));
    EXPECT_FALSE(decodeImage(bmp).valid()) << "BMP";
    EXPECT_FALSE(decodeImage(tga).valid()) << "TGA";
}

TEST(ImageData, InvalidImageEncodesToNothing) {
    ImageData mismatched = sampleImage();
    // 23 bytes are left where 3 x 2 pixels need 24.
    mismatched.rgba.pop_back();
    EXPECT_TRUE(encodePng(ImageData{}).empty());
    EXPECT_TRUE(encodePng(mismatched).empty());
}
