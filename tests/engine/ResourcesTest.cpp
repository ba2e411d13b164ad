/*
 * Checks that a lookup prefers registered pictures and asks the fallback only for missing names,
 * keeping what it made.
 */
#include <gtest/gtest.h>

#include "engine/base/Resources.h"

namespace {

engine::PicturePtr onePixel(const std::string& name) {
    engine::ImageData image;
    image.width = image.height = 1;
    image.rgba.assign(4, 255);
    return engine::makePicture(name, std::move(image));
}

}  // namespace

TEST(Resources, AFallbackMakesEachMissingPictureOnceAndLeavesRegisteredOnes) {
    engine::Resources resources;
    EXPECT_EQ(resources.picture("glass"), nullptr) << "no fallback: nothing";
    const auto registered = onePixel("glass");
    resources.addPicture("glass", registered);
    int made = 0;
    resources.setPictureFallback([&made](const std::string& name) {
        ++made;
        return onePixel(name);
    });
    EXPECT_EQ(resources.picture("glass"), registered);
    const auto first = resources.picture("badge");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->name, "badge");
    EXPECT_EQ(resources.picture("badge"), first) << "the same picture each time";
    EXPECT_NE(resources.picture("other"), first);
    // Two calls, for "badge" and "other": the registered "glass" and the second lookup of "badge"
    // must not reach the fallback.
    EXPECT_EQ(made, 2);
}
