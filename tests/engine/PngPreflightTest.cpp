// PNG files that would make the decoder reserve or inflate far more than the picture
// needs are refused before decoding; sound files of every layout still decode.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/image/ImageData.h"
#include "engine/image/PngPreflight.h"

using engine::decodeImage;
using engine::pngInflatesWithinItsSize;

namespace {

using Bytes = std::vector<std::uint8_t>;

void put32(Bytes& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void chunk(Bytes& out, const std::string& type, const Bytes& data) {
    put32(out, static_cast<std::uint32_t>(data.size()));
    Bytes body(type.begin(), type.end());
    body.insert(body.end(), data.begin(), data.end());
    out.insert(out.end(), body.begin(), body.end());
    put32(out, static_cast<std::uint32_t>(crc32(0, body.data(), static_cast<uInt>(body.size()))));
}

Bytes compressed(std::size_t zeros) {
    Bytes raw(zeros, 0);
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    Bytes out(size);
    compress(out.data(), &size, raw.data(), static_cast<uLong>(raw.size()));
    out.resize(size);
    return out;
}

// A grey picture (colour type 0) of the given bit depth whose pixel stream holds `zeros`
// inflated bytes (all rows filter 0, all pixels black), cut to `keep` compressed bytes.
Bytes greyPng(std::uint32_t width, std::uint32_t height, std::uint8_t depth, bool interlaced,
              std::size_t zeros, std::size_t keep = SIZE_MAX) {
    Bytes out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    Bytes header;
    put32(header, width);
    put32(header, height);
    header.insert(header.end(), {depth, 0, 0, 0, static_cast<std::uint8_t>(interlaced ? 1 : 0)});
    chunk(out, "IHDR", header);
    Bytes stream = compressed(zeros);
    if (keep < stream.size()) stream.resize(keep);
    chunk(out, "IDAT", stream);
    chunk(out, "IEND", {});
    return out;
}

// Found by fuzzing: 8 x 2 pixels whose second chunk claims 1.25 GB; the decoder reserved it.
const std::string kClaimsAHugeChunk(
    "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x08\x00\x00\x00\x02\x02\x03"
    "\x00"
    "\x00\x00\x45\x68\xfd\x16\x00\x00\x00\x06\x50\x4c\x54\x45\x00\x00\x00\x00\xff\xff\x6c\xa1\xfd\x65\x00\x00"
    "\x00"
    "\x02\x74\x52\x4e\x53\xff\x80\x08\x0f\xb3\x6a\x00\x00\x00\x0c\x49\x44\x41\x54\x78\x9c\x63\x60\x60\x06\x42"
    "\x01"
    "\x00\x00\x00\x75\x00\x00\x00\x46\x50\x00\x00\x00\x49\x44\x41\x54\x78\x9c\x63\x60\x60\x06\x42\x01\x00\x00"
    "\x00"
    "\x00\x00\x00\x46\x50\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82\x00\x49\x45\x4e\x44\xae\x42\x60"
    "\x82",
    134);

}  // namespace

TEST(PngPreflight, SoundPicturesOfEveryLayoutPassAndDecode) {
    struct Case {
        const char* what;
        Bytes png;
        int width, height;
    };
    const Case cases[] = {
        // 9 pixels of 1 bit: 2 bytes and a filter byte per row.
        {"1-bit rows", greyPng(9, 3, 1, false, 3 * 3), 9, 3},
        {"16-bit rows", greyPng(5, 4, 16, false, 4 * 11), 5, 4},
        // Adam7 passes of a 5 x 3 8-bit picture (the third is empty): a filter byte per row,
        // rows of 1, 1, 1, 3, 2 x 2 and 5 pixels.
        {"interlaced", greyPng(5, 3, 8, true, 2 + 2 + 2 + 4 + 2 * 3 + 6), 5, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(pngInflatesWithinItsSize(c.png));
        auto image = decodeImage(c.png);
        ASSERT_TRUE(image.valid());
        EXPECT_EQ(image.width, c.width);
        EXPECT_EQ(image.height, c.height);
    }
}

TEST(PngPreflight, PicturesThatWouldTakeFarMoreMemoryThanTheyNeedAreRefused) {
    const Bytes hugeChunk(kClaimsAHugeChunk.begin(), kClaimsAHugeChunk.end());
    const Bytes fullStream = greyPng(64, 64, 8, false, 64 * 65);
    struct Case {
        const char* what;
        Bytes png;
    };
    // Found by fuzzing too: the last chunk cut off after its length (1.1 GB) and type.
    Bytes cutChunk(fullStream.begin(), fullStream.end() - 12);
    cutChunk.insert(cutChunk.end(), {0x44, 0x41, 0x54, 0x0d, 'I', 'D', 'A', 'T', 'x', 0x82});
    const Case cases[] = {
        {"a chunk longer than the file", hugeChunk},
        {"a chunk cut off inside its head", cutChunk},
        {"pixel data cut off", greyPng(64, 64, 8, false, 64 * 65, compressed(64 * 65).size() / 2)},
        {"pixel data inflating to 100 times its size", greyPng(64, 64, 8, false, 100 * 64 * 65)},
        {"no header", Bytes(fullStream.begin(), fullStream.begin() + 8)},
        {"a side past the decoder's limit", greyPng((1u << 24) + 1, 1, 1, false, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(pngInflatesWithinItsSize(c.png));
        EXPECT_FALSE(decodeImage(c.png).valid());
    }
    EXPECT_TRUE(pngInflatesWithinItsSize(fullStream)) << "the same picture, whole";
}

TEST(PngPreflight, OtherBytesAreLeftToTheDecoder) {
    const Bytes notPng{0xff, 0xd8, 0xff, 0xe0, 'J', 'F', 'I', 'F'};
    EXPECT_TRUE(pngInflatesWithinItsSize(notPng));
    EXPECT_TRUE(pngInflatesWithinItsSize({}));
}

TEST(ImageData, PicturesWithMoreThanTheMostPixelsAreRefusedBeforeDecoding) {
    // 4097 x 4096 one-bit pixels: half a megabyte of rows, 64 MiB once decoded.
    const Bytes tooMany = greyPng(4097, 4096, 1, false, 4096 * (1 + 513));
    EXPECT_TRUE(pngInflatesWithinItsSize(tooMany));
    EXPECT_FALSE(decodeImage(tooMany).valid());
}
