// The picture pack: what is written comes back whole, and anything broken is
// refused with its cause, registering nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "engine/base/FileOps.h"
#include "engine/base/Log.h"
#include "engine/desktop/PicturePackWriter.h"
#include "engine/image/PicturePack.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Fills the pixels with the low byte of i * 37 + width, so neighbouring bytes differ and the width
// shows in the data. With width 3 the bytes run 3, 40, 77, 114, and byte 7 is 262 cut to 6. A
// swapped, shifted or lost byte therefore shows up in a comparison, which a plain fill would hide.
// The pixel buffer is moved into a shared const image, not copied.
engine::PicturePtr picture(std::string name, int width, int height, engine::Vec2 pivot) {
    engine::ImageData image;
    image.width = width;
    image.height = height;
    for (int i = 0; i < width * height * 4; ++i)
        image.rgba.push_back(static_cast<std::uint8_t>(i * 37 + width));
    auto p = std::make_shared<engine::Picture>();
    p->name = std::move(name);
    p->image = std::make_shared<const engine::ImageData>(std::move(image));
    p->pivot = pivot;
    return p;
}

// Two pictures (one with its pivot off the centre), a small file and an empty one.
engine::PicturePack samplePack() {
    // The order matters: "glass" must stay the first entry and keep its five letters, because the
    // kFirst offsets below are counted from its name. The total of four entries is relied on as
    // well, by the cases that write a count of 5 or 3 and by the reader test.
    engine::PicturePack pack;
    pack.pictures.push_back(picture("glass", 3, 2, {0.5f, 0.5f}));
    pack.pictures.push_back(picture("pad/card_p", 1, 5, {0.25f, 1.0f}));
    pack.data.emplace_back("font/Sample", std::make_shared<const Bytes>(Bytes{'t', 't', 'f', 0, 1, 2, 250}));
    pack.data.emplace_back("empty", std::make_shared<const Bytes>());
    return pack;
}

// Shortens the calls that don't need the error text. When `why` is given it is overwritten on
// success too, so a caller never sees text from an earlier read.
std::optional<engine::PicturePack> read(const Bytes& bytes, std::string* why = nullptr) {
    std::string error;
    auto pack = engine::readPicturePack(bytes, error);
    if (why) *why = error;
    return pack;
}

// Overwrites four bytes in place, lowest byte first: 0x01020304 at offset 8 leaves 04 03 02 01 in
// bytes 8 to 11. The vector is not grown, so at + 4 must not exceed its size.
void putU32(Bytes& bytes, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

// The inverse of putU32(): it starts at the highest byte and shifts each earlier one in below it,
// so the bytes 04 03 02 01 give 0x01020304 again.
std::uint32_t getU32(const Bytes& bytes, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = v << 8 | bytes[at + static_cast<std::size_t>(i)];
    return v;
}

// Where the first entry's fields start: after magic, version, count, kind and the name "glass".
constexpr std::size_t kFirstWidth = 4 + 4 + 4 + 1 + 2 + 5;
// Its coding, after width, height and pivot; then coded size and length come before the pixels.
constexpr std::size_t kFirstCoding = kFirstWidth + 16;
// For "glass" the sums come to 20 for the width, 36 for the coding and 45 for the pixels. The
// coded length is the last field before the pixels, so it sits at kFirstPixels - 4, which is 41.
constexpr std::size_t kFirstPixels = kFirstCoding + 1 + 4 + 4;

}  // namespace

// Runs the same round trip for both ways of packing, since the reader has to recognise each from
// the bytes alone: read() is not told which one was used.
TEST(PicturePack, GivesBackEveryPictureAndFileAsWrittenDeflatedOrStored) {
    for (const auto how : {engine::PackDeflate::Best, engine::PackDeflate::Stored}) {
        SCOPED_TRACE(how == engine::PackDeflate::Best ? "deflated" : "stored");
        const auto original = samplePack();
        const auto bytes = engine::writePicturePack(original, how);
        ASSERT_FALSE(bytes.empty());
        std::string error;
        const auto back = read(bytes, &error);
        ASSERT_TRUE(back) << error;
        // Has to be an ASSERT: the loop indexes both lists by the original's size, so a shorter
        // result must end the test here.
        ASSERT_EQ(back->pictures.size(), original.pictures.size());
        for (std::size_t i = 0; i < original.pictures.size(); ++i) {
            SCOPED_TRACE(original.pictures[i]->name);
            EXPECT_EQ(back->pictures[i]->name, original.pictures[i]->name);
            EXPECT_EQ(back->pictures[i]->width(), original.pictures[i]->width());
            EXPECT_EQ(back->pictures[i]->height(), original.pictures[i]->height());
            // Exact equality is right for these floats: 0.25, 0.5 and 1 have exact binary forms
            // and the pivot must not be rounded on its way through the pack.
            EXPECT_EQ(back->pictures[i]->pivot.x, original.pictures[i]->pivot.x);
            EXPECT_EQ(back->pictures[i]->pivot.y, original.pictures[i]->pivot.y);
            EXPECT_EQ(back->pictures[i]->image->rgba, original.pictures[i]->image->rgba);
        }
        ASSERT_EQ(back->data.size(), 2u);
        EXPECT_EQ(back->data[0].first, "font/Sample");
        // Both sides are dereferenced to compare the contents; the shared pointers themselves
        // differ, as the reader makes its own buffers.
        EXPECT_EQ(*back->data[0].second, *original.data[0].second);
        EXPECT_EQ(back->data[1].first, "empty");
        EXPECT_TRUE(back->data[1].second->empty());
    }
}

TEST(PicturePack, RefusesWhatCannotBeWritten) {
    engine::PicturePack invalid;
    invalid.pictures.push_back(picture("", 2, 2, {0.5f, 0.5f}));
    EXPECT_TRUE(engine::writePicturePack(invalid).empty()) << "a picture without a name";
    // Assigning a new list, not appending, leaves one faulty picture at a time, so a refusal can't
    // be owed to the nameless one before it.
    invalid.pictures = {picture("huge", engine::kPackMaxSide + 1, 1, {0.5f, 0.5f})};
    EXPECT_TRUE(engine::writePicturePack(invalid).empty()) << "a side beyond the format's limit";
    // A null entry must give an empty result like the other faults, which means the writer has to
    // test the pointer before it looks at the name or size.
    invalid.pictures = {nullptr};
    EXPECT_TRUE(engine::writePicturePack(invalid).empty());
}

// Tries each length from 0 up to one byte less than the whole, so the cuts fall inside the header,
// inside every field and between entries. A cut exactly between entries is only noticed because
// the header's count promises more.
TEST(PicturePack, RefusesEveryCutShortPack) {
    const auto bytes = engine::writePicturePack(samplePack());
    for (std::size_t size = 0; size < bytes.size(); ++size) {
        std::string error;
        EXPECT_FALSE(read(Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size)), &error))
            << "cut at " << size;
        EXPECT_FALSE(error.empty());
    }
}

TEST(PicturePack, RefusesBrokenFieldsWithTheirCause) {
    const auto good = engine::writePicturePack(samplePack());
    // `cause` is only a part of the expected message. It ties each refusal to the intended check,
    // so a case can't pass because some other check happened to fail first.
    struct Case {
        const char* what;
        std::function<void(Bytes&)> breakIt;
        const char* cause;
    };
    const float nan = std::nanf("");
    // The sample has four entries, so a count of 5 runs out of bytes and 3 leaves some over. Byte
    // 12 is the first entry's kind and byte 13 the low byte of its name length, 5 for "glass". The
    // coding case picks whichever of 0 and 3 is not in use, so it always changes something. The
    // last case adds the coded length less one to the pixel start, which hits the final coded
    // byte.
    const Case cases[] = {
        {"another file", [](Bytes& b) { b[0] = 'P'; }, "not a picture pack"},
        {"a later version", [](Bytes& b) { putU32(b, 4, engine::kPackVersion + 1); }, "unknown version"},
        {"one entry more than there is", [](Bytes& b) { putU32(b, 8, 5); }, "cut short"},
        {"one entry fewer", [](Bytes& b) { putU32(b, 8, 3); }, "bytes after the last entry"},
        {"a byte after the end", [](Bytes& b) { b.push_back(0); }, "1 bytes after the last entry"},
        {"an unknown kind", [](Bytes& b) { b[12] = 7; }, "entry 'glass' is of unknown kind 7"},
        {"no name", [](Bytes& b) { b[13] = 0; }, "has no name"},
        {"zero width", [](Bytes& b) { putU32(b, kFirstWidth, 0); }, "picture 'glass' has a bad size"},
        {"a side too long", [](Bytes& b) { putU32(b, kFirstWidth, engine::kPackMaxSide + 1); }, "bad size"},
        {"a size its few bytes cannot hold",
         [](Bytes& b) {
             // Each side is at the limit and so passes the check on single sides; it is the
             // product of the two that must be refused.
             putU32(b, kFirstWidth, engine::kPackMaxSide);
             putU32(b, kFirstWidth + 4, engine::kPackMaxSide);
         },
         "too large"},
        {"a size that disagrees with the pixels", [](Bytes& b) { putU32(b, kFirstWidth + 4, 3); }, "broken"},
        {"a pivot that is not a number",
         [nan](Bytes& b) { putU32(b, kFirstWidth + 8, std::bit_cast<std::uint32_t>(nan)); }, "bad pivot"},
        {"an unknown coding", [](Bytes& b) { b[kFirstCoding] = 9; }, "picture 'glass' has unknown coding 9"},
        {"another coding", [](Bytes& b) { b[kFirstCoding] = b[kFirstCoding] == 0 ? 3 : 0; },
         "pixels of picture 'glass'"},
        {"a changed pixel byte", [](Bytes& b) { b[kFirstPixels + 3] ^= 0x01; }, "pixels of picture 'glass'"},
        {"a changed check value", [](Bytes& b) { b[kFirstPixels + getU32(b, kFirstPixels - 4) - 1] ^= 0x01; },
         "pixels of picture 'glass'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh copy for each case keeps the damage from adding up.
        Bytes bytes = good;
        c.breakIt(bytes);
        std::string error;
        EXPECT_FALSE(read(bytes, &error));
        EXPECT_NE(error.find(c.cause), std::string::npos) << error;
    }
}

// One Resources object goes through the failed loads and then the good one, so anything a failed
// load had registered would be found by the lookups in between.
TEST(PicturePack, LoadingRegistersAllOrNothingAndLogsWhy) {
    testsupport::TempDir dir;
    const auto bytes = engine::writePicturePack(samplePack());
    ASSERT_TRUE(engine::fileOps().writeReplacing(dir / "good.pack", bytes));
    // Dropping one byte damages only the last entry. "glass" comes first and is complete in the
    // file, yet it must not be registered.
    ASSERT_TRUE(engine::fileOps().writeReplacing(dir / "cut.pack", std::span(bytes).first(bytes.size() - 1)));

    testsupport::LogCapture log;
    engine::Resources resources;
    EXPECT_FALSE(engine::loadPicturePack(dir / "absent.pack", resources));
    EXPECT_EQ(log.count(engine::LogLevel::Error, "cannot read the picture pack"), 1);
    EXPECT_FALSE(engine::loadPicturePack(dir / "cut.pack", resources));
    EXPECT_EQ(log.count(engine::LogLevel::Error, "cut.pack is broken: "), 1);
    EXPECT_EQ(resources.picture("glass"), nullptr) << "nothing of a broken pack is registered";
    EXPECT_EQ(resources.data("empty"), nullptr);

    // Drops the two expected errors, so that the check for an empty log speaks for the good load
    // alone.
    log.clear();
    ASSERT_TRUE(engine::loadPicturePack(dir / "good.pack", resources));
    EXPECT_TRUE(log.lines().empty());
    ASSERT_NE(resources.picture("pad/card_p"), nullptr);
    EXPECT_EQ(resources.picture("pad/card_p")->pivot.y, 1.0f);
    ASSERT_NE(resources.data("font/Sample"), nullptr);
    // Seven bytes, as in samplePack(): the zero in the middle must not end the data early.
    EXPECT_EQ(resources.data("font/Sample")->size(), 7u);
}

TEST(PicturePack, AReaderSpreadsALargePictureOverStepsAndGivesTheSamePack) {
    engine::PicturePack pack = samplePack();
    // A soft-edged disc: the modelled coding wins, and its rows are decoded a few at a time.
    engine::ImageData disc;
    disc.width = 300;
    disc.height = 400;
    for (int y = 0; y < disc.height; ++y)
        for (int x = 0; x < disc.width; ++x) {
            // The clamp gives 1 up to 119.5 pixels from the centre and 0 from 120.5, with a soft
            // edge between. At x 270, y 190 the distance is about 119.80, the edge 0.698 and the
            // alpha 178. The colour stays the same everywhere and only the alpha varies.
            const double edge = std::clamp(120.5 - std::hypot(x - 150.2, y - 190.7), 0.0, 1.0);
            for (const int v : {250, 140, 89, static_cast<int>(std::lround(edge * 255))})
                disc.rgba.push_back(static_cast<std::uint8_t>(v));
        }
    pack.pictures.push_back(engine::makePicture("disc", std::move(disc)));
    const auto bytes = engine::writePicturePack(pack);

    engine::PicturePackReader reader(bytes);
    EXPECT_EQ(reader.left(), 5u);
    // The header alone already tells the count: the page counts its steps before the pack is in.
    EXPECT_EQ(engine::PicturePackReader(std::span(bytes.data(), engine::kPackHeaderBytes)).left(), 5u);
    // Starts at 1 because the call that returns false ends the loop without being counted in it.
    int steps = 1;
    while (reader.step()) ++steps;
    // Five entries at one call each and a closing call would make six, so more than six needs an
    // entry that was split.
    EXPECT_GT(steps, 6) << "the disc takes several steps";
    EXPECT_EQ(reader.left(), 0u);
    std::string error;
    const auto stepped = reader.take(error);
    ASSERT_TRUE(stepped) << error;
    const auto whole = read(bytes);
    ASSERT_TRUE(whole);
    ASSERT_EQ(stepped->pictures.size(), 3u);
    EXPECT_EQ(stepped->pictures[2]->name, "disc");
    // Comparing inside EXPECT_TRUE keeps a mismatch from printing the pixel vectors; the disc
    // alone has 480000 bytes.
    for (std::size_t i = 0; i < 3; ++i) EXPECT_TRUE(stepped->pictures[i]->image->rgba == whole->pictures[i]->image->rgba);
}
