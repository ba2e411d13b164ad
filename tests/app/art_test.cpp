// The game's drawn pictures and synthesised sounds, as the scenes find them by name.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "app/art/Art.h"
#include "app/art/ArtNames.h"
#include "engine/image/ImageData.h"

namespace {

// Draws the pictures and synthesises the sounds once into a shared store, then inspects the raw
// pixels and samples for size, tintability, edges, loudness and a clean loop. The fixture's tests
// only read that store, so they can run in any order. It also serves as the reference for art
// built in two steps, which must come out identical. On request, a last test writes the pictures
// to disk through contactSheet.
class Art : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const auto begin = std::chrono::steady_clock::now();
        registerArt(resources_);
        const auto ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
        // The time is printed for information only; nothing is asserted on it, as it depends on
        // the machine.
        std::cout << "registerArt took " << ms << " ms\n";
    }
    static engine::Resources resources_;
};

engine::Resources Art::resources_;

int alphaAt(const engine::ImageData& img, int x, int y) {
    // Pixels lie row by row, four bytes each, with alpha last. In an image 10 wide, x 2 and y 1
    // give (1 * 10 + 2) * 4 + 3 = byte 51. The coordinates are not checked, so they must lie
    // inside the image.
    return img.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(img.width) + static_cast<std::size_t>(x)) * 4 + 3];
}

TEST_F(Art, EveryPictureIsRegisteredAtTwiceItsDesignSizeWithVisibleContent) {
    for (const auto& spec : art::kAllPictures) {
        SCOPED_TRACE(spec.name);
        const auto pic = resources_.picture(spec.name);
        ASSERT_NE(pic, nullptr);
        ASSERT_TRUE(pic->image && pic->image->valid());
        // The factor is the picture's own pixelScale rather than a fixed 2: a design width of 100
        // at scale 1.5 has to give 150 pixels.
        EXPECT_EQ(pic->width(), std::lround(spec.width * spec.pixelScale));
        EXPECT_EQ(pic->height(), std::lround(spec.height * spec.pixelScale));
        const auto& px = pic->image->rgba;
        std::size_t visible = 0;
        // Steps through the alpha bytes alone; a comparison that holds adds 1. Alpha of 16 or less
        // counts as invisible, so a faint haze cannot pass for content.
        for (std::size_t i = 3; i < px.size(); i += 4) visible += px[i] > 16;
        EXPECT_GT(visible, px.size() / 4 / 50) << "less than 2 % of the picture is visible";
    }
    EXPECT_GE(art::kButtonRound.pixelScale, 2.0f);  // small pictures stay sharp on a phone
}

TEST_F(Art, TintedPicturesAreWhiteSoThatTheGameCanColourThem) {
    // Where pictures come in arrays, such as the stream frames and the patterns, only the first
    // one is looked at.
    const art::PictureSpec tinted[] = {
        art::kRectangleGlass.fill, art::kTrapeziumGlass.fill, art::kTriangleGlass.fill, art::kCylinderGlass.fill,
        art::kPitcherWater, art::kStreamFrames[0], art::kSpillHigh, art::kSpillLow, art::kOverflow,
        art::kBackground, art::kPatterns[0], art::kButtonRound, art::kButtonPill, art::kPanelDialog, art::kIconPlay,
    };
    for (const auto& spec : tinted) {
        SCOPED_TRACE(spec.name);
        const auto& px = resources_.picture(spec.name)->image->rgba;
        for (std::size_t i = 0; i < px.size(); i += 4) {
            if (px[i + 3] < 250) continue;  // shadows and their rims may be warm
            // Adds up how far apart the channels are, as a tint comes out true only on a picture
            // without a hue of its own. (255, 250, 240) gives 5 + 10 = 15 and passes; (255, 240,
            // 225) gives 30 and fails.
            ASSERT_LE(std::abs(px[i] - px[i + 1]) + std::abs(px[i + 1] - px[i + 2]), 24) << "pixel " << i / 4;
        }
    }
}

TEST_F(Art, LiquidPicturesFillTheirRectangleFromTopToBottom) {
    // The fill amount is a share of the picture's height, so the liquid must reach both edges.
    for (const auto& glass : {art::kRectangleGlass, art::kTrapeziumGlass, art::kTriangleGlass, art::kCylinderGlass}) {
        SCOPED_TRACE(glass.fill.name);
        const auto& img = *resources_.picture(glass.fill.name)->image;
        const int mid = img.width / 2;
        EXPECT_EQ(alphaAt(img, mid, 0), 255);
        // The bottom is probed only in the middle, one row above the last, and any coverage will
        // do, because a glass may narrow to a point there.
        EXPECT_GT(alphaAt(img, mid, img.height - 2), 0);
        // Probes the third column from either side, which leaves two columns at each edge for
        // smoothing.
        EXPECT_EQ(alphaAt(img, 2, 0), 255) << "the liquid spans the rim";
        EXPECT_EQ(alphaAt(img, img.width - 3, 0), 255);
        // Both heights are measured from the middle of the body. For a body 200 high and a fill
        // 160 high, the centre must be at 20, since 20 + 80 = 100 is the top of the body.
        EXPECT_NEAR(glass.fillCenterY + glass.fill.height / 2, glass.body.height / 2, 1e-3) << "top-aligned";
    }
}

TEST_F(Art, SoundsHaveSamplesWithoutClippingAndStartAndEndQuietly) {
    for (const char* name : art::kAllSounds) {
        SCOPED_TRACE(name);
        const auto clip = resources_.sound(name);
        ASSERT_NE(clip, nullptr);
        ASSERT_GT(clip->samples.size(), 1000u);
        int peak = 0;
        for (auto s : clip->samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
        EXPECT_LT(peak, 32767) << "clipped";
        EXPECT_GT(peak, 8000) << "too quiet to hear";
        // The pouring sound runs as a loop, so it needs no quiet ends; the next test checks how
        // its ends join.
        if (std::string(name) == art::kSoundPour) continue;
        // A sound that starts or stops far from zero is heard as a click; 300 is under 1 % of full
        // scale.
        EXPECT_LT(std::abs(clip->samples.front()), 300);
        EXPECT_LT(std::abs(clip->samples.back()), 300);
    }
}

TEST_F(Art, PourLoopJoinsWithoutASeam) {
    const auto& s = resources_.sound(art::kSoundPour)->samples;
    EXPECT_NEAR(resources_.sound(art::kSoundPour)->seconds(), 2.0, 0.01);
    int largestStep = 0;
    for (std::size_t i = 1; i < s.size(); ++i) largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
    const int seam = std::abs(s.front() - s.back());
    // Measures the seam against the sound's own movement: if neighbouring samples differ by up to
    // 2000, the jump from the end back to the start may be 1000 at most.
    EXPECT_LE(seam, largestStep / 2) << "the jump from the last sample to the first stands out";
}

// Contact sheet: pictures side by side at a common scale, over a warm background.
engine::ImageData contactSheet(const std::vector<engine::PicturePtr>& pics, double scale, int width) {
    int x = 0, y = 0, rowH = 0;
    struct Place { const engine::ImageData* img; int x, y, w, h; };
    std::vector<Place> places;
    for (const auto& p : pics) {
        // At least one pixel each way, so that a tiny picture does not shrink to nothing.
        const int w = std::max(1, static_cast<int>(p->width() * scale)), h = std::max(1, static_cast<int>(p->height() * scale));
        if (x + w > width && x > 0) { x = 0; y += rowH + 8; rowH = 0; }
        // Keeps a plain pointer to the image, which pics holds on to for the whole call.
        places.push_back({p->image.get(), x, y, w, h});
        x += w + 8;
        rowH = std::max(rowH, h);
    }
    engine::ImageData out;
    out.width = width;
    out.height = y + rowH;
    out.rgba.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 4);
    for (std::size_t i = 0; i < out.rgba.size(); i += 4) {
        const std::size_t px = i / 4;
        // Squares of 40 pixels in two shades make transparent areas visible. Column 50 in row 10
        // gives 1 + 0, which is odd and so dark.
        const bool dark = ((px % static_cast<std::size_t>(out.width)) / 40 + px / static_cast<std::size_t>(out.width) / 40) % 2;
        out.rgba[i] = 250; out.rgba[i + 1] = dark ? 150 : 175; out.rgba[i + 2] = dark ? 110 : 130; out.rgba[i + 3] = 255;
    }
    for (const auto& pl : places)
        for (int yy = 0; yy < pl.h; ++yy)
            for (int xx = 0; xx < pl.w; ++xx) {
                // Takes the nearest source pixel: at scale 0.5, column 3 of the sheet shows column
                // 6 of the picture. The limit keeps rounding from reaching past the last column.
                const int sx = std::min(pl.img->width - 1, static_cast<int>(xx / scale));
                const int sy = std::min(pl.img->height - 1, static_cast<int>(yy / scale));
                const std::uint8_t* src = &pl.img->rgba[(static_cast<std::size_t>(sy) * static_cast<std::size_t>(pl.img->width) + static_cast<std::size_t>(sx)) * 4];
                std::uint8_t* dst = &out.rgba[(static_cast<std::size_t>(pl.y + yy) * static_cast<std::size_t>(out.width) + static_cast<std::size_t>(pl.x + xx)) * 4];
                const double a = src[3] / 255.0;
                // Mixes by the source's alpha: 200 at alpha 128 over 250 gives about 225. It reads
                // what is already there, so the background must be painted first.
                for (int c = 0; c < 3; ++c) dst[c] = static_cast<std::uint8_t>(std::lround(src[c] * a + dst[c] * (1 - a)));
            }
    return out;
}

// The window's start: the logo scene's picture alone first, then the rest, the same as drawn at once.
TEST_F(Art, ArtBuiltInTwoStepsMatchesTheArtDrawnAtOnce) {
    engine::Resources staged;
    ArtBuild build({art::kLogo.name});
    build.registerFirst(staged);
    EXPECT_EQ(staged.pictureNames(), std::vector<std::string>{art::kLogo.name});
    build.drawRest();
    build.registerAll(staged);
    // Stops on differing names, since the loop below dereferences each picture in both stores.
    ASSERT_EQ(staged.pictureNames(), resources_.pictureNames());
    for (const auto& name : resources_.pictureNames()) {
        SCOPED_TRACE(name);
        // Compares byte for byte, so drawing must give the same result whichever step a picture is
        // drawn in.
        EXPECT_EQ(staged.picture(name)->image->rgba, resources_.picture(name)->image->rgba);
    }
    for (const char* sound : {art::kSoundPour, art::kSoundGood, art::kSoundBad, art::kSoundButton}) {
        ASSERT_TRUE(staged.sound(sound)) << sound;
        EXPECT_EQ(staged.sound(sound)->samples, resources_.sound(sound)->samples) << sound;
    }
    ASSERT_TRUE(staged.textFont());
    EXPECT_EQ(*staged.textFont(), *resources_.textFont());
}

// A window that never opened lets its build go: the threads end without drawing the rest.
TEST(ArtBuild, ABuildLetGoEndsWithoutWaitingForTheRest) {
    {
        // Goes out of scope without being asked for anything, so the destructor alone has to bring
        // the build to an end.
        ArtBuild unused({art::kLogo.name});
    }
    engine::Resources first;
    {
        ArtBuild build({art::kLogo.name});
        build.registerFirst(first);
    }
    // The picture registered from the build must outlive it, and the rest must not have slipped
    // into the store.
    EXPECT_TRUE(first.picture(art::kLogo.name));
    EXPECT_EQ(first.pictureNames().size(), 1u);
}

// With TEPORA_ART_SHEET=<folder>, writes contact sheets of the pictures for looking at.
TEST_F(Art, WritesASheetWhenAsked) {
    const char* dir = std::getenv("TEPORA_ART_SHEET");
    if (!dir) GTEST_SKIP() << "TEPORA_ART_SHEET not set";
    std::filesystem::create_directories(dir);
    std::vector<engine::PicturePtr> small, large;
    for (const auto& spec : art::kAllPictures) {
        auto pic = resources_.picture(spec.name);
        (spec.width * spec.height > 300000 || spec.pixelScale < 2 ? large : small).push_back(pic);
        const auto file = std::filesystem::path(dir) / (std::string(spec.name) + ".png");
        std::filesystem::create_directories(file.parent_path());  // names such as "pad/..." hold a folder
        // A sheet as wide as its single picture, at scale 1, shows it pixel for pixel over the
        // checkered background.
        EXPECT_TRUE(engine::writePngFile(file, contactSheet({pic}, 1.0, pic->width())));
    }
    EXPECT_TRUE(engine::writePngFile(std::filesystem::path(dir) / "small.png", contactSheet(small, 0.5, 1400)));
    EXPECT_TRUE(engine::writePngFile(std::filesystem::path(dir) / "large.png", contactSheet(large, 0.5, 1400)));
}

}  // namespace
