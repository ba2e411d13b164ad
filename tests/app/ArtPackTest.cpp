// The game's own art through the picture pack: what a build without cairo loads
// is what the desktop draws, pixel for pixel.
#include <gtest/gtest.h>

#include "app/art/Art.h"
#include "app/art/ArtNames.h"
#include "engine/desktop/PicturePackWriter.h"
#include "engine/image/PicturePack.h"

// Draws the game's art into one resource store, writes its pictures and font to a pack held in
// memory, reads that pack back and loads it into a second store. The two stores are then compared,
// first by their lists of names, then picture by picture, and last by the bytes of the font. An
// ASSERT guards each result that later lines dereference.
TEST(ArtPack, EveryDrawnPictureAndTheFontComeBackUnchanged) {
    engine::Resources drawn;
    registerArt(drawn);
    ASSERT_NE(drawn.textFont(), nullptr) << "the desktop registers the installed font";
    EXPECT_GT(drawn.textFont()->size(), 100'000u);

    engine::PicturePack pack;
    for (const auto& name : drawn.pictureNames()) pack.pictures.push_back(drawn.picture(name));
    pack.data.emplace_back(engine::kTextFontName, drawn.textFont());
    // Stored, as the page's pack is (its server compresses it).
    const auto bytes = engine::writePicturePack(pack, engine::PackDeflate::Stored);
    ASSERT_FALSE(bytes.empty());
    std::string error;
    const auto back = engine::readPicturePack(bytes, error);
    ASSERT_TRUE(back) << error;
    engine::Resources loaded;
    engine::addToResources(*back, loaded);

    // Comparing the whole lists catches a picture lost or added on the way; the size check then
    // ties them to the table the loop below walks.
    EXPECT_EQ(loaded.pictureNames(), drawn.pictureNames());
    EXPECT_EQ(loaded.pictureNames().size(), std::size(art::kAllPictures));
    for (const auto& spec : art::kAllPictures) {
        SCOPED_TRACE(spec.name);
        const auto original = drawn.picture(spec.name);
        const auto copy = loaded.picture(spec.name);
        ASSERT_TRUE(original && copy);
        EXPECT_EQ(copy->name, spec.name);
        EXPECT_EQ(copy->width(), original->width());
        EXPECT_EQ(copy->height(), original->height());
        EXPECT_EQ(copy->pivot.x, original->pivot.x);
        EXPECT_EQ(copy->pivot.y, original->pivot.y);
        // Compared inside EXPECT_TRUE so that a failure prints the short message and not two whole
        // pixel buffers.
        EXPECT_TRUE(copy->image->rgba == original->image->rgba) << "pixels differ";
    }
    ASSERT_NE(loaded.textFont(), nullptr);
    EXPECT_TRUE(*loaded.textFont() == *drawn.textFont());
}
