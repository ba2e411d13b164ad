// A layer above the scene (an advertisement) is a screen of its own: while it
// is up, and for a press it took, the game never sees the pointer held.
#include <gtest/gtest.h>

#include "engine/Engine.h"

namespace {

constexpr std::int64_t kFrame = 16'666'667;

// A layer with a single close control that runs onClose when pressed. The final true makes the
// layer keep presses; the last test passes false.
engine::OverlayLayer fullScreen(std::function<void()> onClose) {
    engine::OverlayLayer layer{"Advertisement", {}, true};
    layer.items.push_back({"AdClose", engine::Rect{200, 500, 100, 100}, engine::Color::white(), "Close", 32,
                           engine::Color::black(), std::move(onClose)});
    return layer;
}

TEST(OverlayInput, APointerHeldWhenAFullScreenLayerAppearsStaysHiddenUntilLifted) {
    engine::Engine eng;
    eng.input().setPointerDown(true);
    eng.runFrame(kFrame);
    ASSERT_TRUE(eng.input().pointerHeld());

    const int ad = eng.overlays().show(fullScreen({}));
    EXPECT_FALSE(eng.input().pointerHeld()) << "hidden in the frame the layer appears";
    eng.runFrame(kFrame);
    EXPECT_FALSE(eng.input().pointerHeld());
    // Hiding the pointer must not look like lifting it, or the game could complete a click nobody
    // made.
    EXPECT_FALSE(eng.input().pointerReleased());

    eng.overlays().hide(ad);
    eng.runFrame(kFrame);
    EXPECT_FALSE(eng.input().pointerHeld()) << "the same touch, still held, after the layer went";
    // The lift needs a frame of its own: it ends the hidden touch, so that the next press counts
    // as new.
    eng.input().setPointerDown(false);
    eng.runFrame(kFrame);
    eng.input().setPointerDown(true);
    eng.runFrame(kFrame);
    EXPECT_TRUE(eng.input().pointerPressed()) << "a new touch reaches the game";
    EXPECT_TRUE(eng.input().pointerHeld());
}

TEST(OverlayInput, ThePressThatClosesALayerNeverReachesTheGame) {
    engine::Engine eng;
    // Declared ahead of show because the callback captures it by reference; the id is known only
    // once show returns.
    int ad = 0;
    ad = eng.overlays().show(fullScreen([&] { eng.overlays().hide(ad); }));
    eng.runFrame(kFrame);

    // The middle of the close control: 200 + 50 and 500 + 50.
    eng.input().setPointerPosition({250, 550});
    eng.input().setPointerDown(true);
    eng.runFrame(kFrame);
    EXPECT_FALSE(eng.overlays().visible(ad)) << "the close control took the press";
    // The layer is already gone here, so the press has to stay hidden by having been taken, not by
    // what is on screen.
    for (int i = 0; i < 10; ++i) {
        eng.runFrame(kFrame);
        ASSERT_FALSE(eng.input().pointerHeld()) << "frame " << i;
    }
    eng.input().setPointerDown(false);
    eng.runFrame(kFrame);
    EXPECT_FALSE(eng.input().pointerReleased());
}

TEST(OverlayInput, ALayerThatKeepsNoPressesLetsTheGameSeeThePointer) {
    engine::Engine eng;
    eng.overlays().show(engine::OverlayLayer{"Toast", {}, false});
    eng.input().setPointerDown(true);
    eng.runFrame(kFrame);
    EXPECT_TRUE(eng.input().pointerHeld());
}

}  // namespace
