/*
 * Feeds hand-made SDL events to SdlInput and checks the per-frame state that engine::Input reports
 * for pointer, keys, text and wheel. Events are handled first, then beginFrame makes them visible,
 * and only then are the checks valid. Letterbox turns window pixels, with y downwards, into canvas
 * units around a centred origin with y upwards. Much of the checking is about events that crowd
 * between two frames, where a press must not be lost and its release may show one frame later.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/Input.h"
#include "platform/sdl/SdlInput.h"
#include "render/Letterbox.h"

using render::Letterbox;
using platform::sdl::SdlInput;

namespace {

// which names the source device: 0 stands for an ordinary mouse here, while SDL_TOUCH_MOUSEID
// marks a mouse event that SDL made from a touch.
SDL_Event mouseButton(bool down, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event key(bool down, SDL_Keycode code) {
    // Zeroing the event leaves key.repeat at 0, a fresh press; tests of auto-repeat set it to 1
    // themselves.
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = code;
    return e;
}

// A 450 x 720 window: the canvas fills it at 0.5625 pixels per unit.
struct Fixture {
    engine::Input input;
    // Holds a reference to input, so input has to be declared, and thus built, before it.
    SdlInput sdl{input};
    Fixture() {
        sdl.setLetterbox(Letterbox::fit(450, 720));
        // Finger positions arrive as fractions of the window, so the window size is needed besides
        // the letterbox.
        sdl.setWindowSize(450, 720);
    }
    void frame() {
        input.beginFrame();
        sdl.afterFrame();
    }
};

}  // namespace

TEST(Letterbox, FitsTheCanvasCentredWithBarsOnTheLongSide) {
    struct Case {
        float w, h, x, y, scale;
    };
    // The scale is the smaller of w / 800 and h / 1280, and the leftover is halved into two bars:
    // 1000 x 1280 gives min(1.25, 1) = 1 and x = (1000 - 800) / 2 = 100.
    const Case cases[] = {{800, 1280, 0, 0, 1}, {450, 720, 0, 0, 0.5625f}, {1000, 1280, 100, 0, 1},
                          {800, 1600, 0, 160, 1}, {1600, 1280, 400, 0, 1}};
    for (const Case& c : cases) {
        Letterbox box = Letterbox::fit(c.w, c.h);
        EXPECT_FLOAT_EQ(box.x, c.x);
        EXPECT_FLOAT_EQ(box.y, c.y);
        EXPECT_FLOAT_EQ(box.scale, c.scale);
    }
}

TEST(Letterbox, MapsWindowPointsToCanvasUnits) {
    Letterbox box = Letterbox::fit(1000, 1280);  // 100 pixel bars left and right
    EXPECT_EQ(box.toCanvas(500, 640), (engine::Vec2{0, 0}));
    // Pixel 100 is where the left bar ends, hence the canvas edge -400; window y 0 is the top,
    // hence +640.
    EXPECT_EQ(box.toCanvas(100, 0), (engine::Vec2{-400, 640}));
    EXPECT_EQ(box.toCanvas(900, 1280), (engine::Vec2{400, -640}));
    render::PixelRect r = box.rect();
    EXPECT_EQ(r.x, 100);
    EXPECT_EQ(r.w, 800);
}

TEST(SdlInput, MouseButtonDrivesThePointerAtCanvasPosition) {
    Fixture f;
    f.sdl.handle(mouseButton(true, 225, 180));
    f.frame();
    EXPECT_TRUE(f.input.pointerPressed());
    // 225 / 0.5625 = 400 units from the left is x 0; 180 / 0.5625 = 320 units from the top is y
    // 640 - 320 = 320.
    EXPECT_EQ(f.input.pointerPosition(), (engine::Vec2{0, 320}));
    f.sdl.handle(mouseButton(false, 225, 180));
    f.frame();
    EXPECT_TRUE(f.input.pointerReleased());
}

TEST(SdlInput, APressAndReleaseBetweenTwoFramesIsStillSeen) {
    Fixture f;
    f.sdl.handle(mouseButton(true, 10, 10));
    f.sdl.handle(mouseButton(false, 10, 10));
    f.frame();
    // Press and release are spread over two frames; applied together they would cancel out and the
    // click would be lost.
    EXPECT_TRUE(f.input.pointerPressed());
    f.frame();
    EXPECT_TRUE(f.input.pointerReleased());

    f.sdl.handle(key(true, SDLK_ESCAPE));
    f.sdl.handle(key(false, SDLK_ESCAPE));
    f.frame();
    EXPECT_TRUE(f.input.keyDown(engine::Key::Escape));
    f.frame();
    EXPECT_TRUE(f.input.keyUp(engine::Key::Escape));
}

TEST(SdlInput, TouchesDriveThePointerAndTheirMouseCopiesAreIgnored) {
    Fixture f;
    SDL_Event e{};
    e.type = SDL_FINGERDOWN;
    e.tfinger.x = 0.5f;
    e.tfinger.y = 1.0f;
    f.sdl.handle(e);
    f.sdl.handle(mouseButton(false, 0, 0, SDL_TOUCH_MOUSEID));  // would release at once if taken
    f.frame();
    EXPECT_TRUE(f.input.pointerHeld());
    // The fractions (0.5, 1.0) of 450 x 720 are pixel (225, 720), the middle of the bottom edge.
    EXPECT_EQ(f.input.pointerPosition(), (engine::Vec2{0, -640}));
    // A second frame is checked because a release taken from the mouse copy could show up one
    // frame late.
    f.frame();
    EXPECT_TRUE(f.input.pointerHeld());
    e.type = SDL_FINGERUP;
    f.sdl.handle(e);
    f.frame();
    EXPECT_TRUE(f.input.pointerReleased());

    // With touches not taken as the mouse button, a finger holds nothing.
    f.input.touchesAsMouse = false;
    e.type = SDL_FINGERDOWN;
    f.sdl.handle(e);
    f.frame();
    EXPECT_FALSE(f.input.pointerHeld());
}

TEST(SdlInput, SpaceHoldsThePointerAndTextGoesToTyping) {
    Fixture f;
    f.sdl.handle(key(true, SDLK_SPACE));
    SDL_Event t{};
    t.type = SDL_TEXTINPUT;
    std::snprintf(t.text.text, sizeof t.text.text, "%s", "Ab");
    f.sdl.handle(t);
    f.frame();
    EXPECT_TRUE(f.input.pointerPressed());
    EXPECT_EQ(f.input.typedText(), "Ab");
    f.sdl.handle(key(false, SDLK_SPACE));
    f.sdl.handle(key(true, SDLK_BACKSPACE));
    f.frame();
    EXPECT_TRUE(f.input.pointerReleased());
    EXPECT_TRUE(f.input.keyDown(engine::Key::Backspace));
    // Typed text lasts one frame, and Backspace arrives as a key without adding a character.
    EXPECT_EQ(f.input.typedText(), "");
}

TEST(SdlInput, WhileTypingSpaceIsTextAndLeavesThePointerAlone) {
    engine::Input input;
    bool typing = true;
    // The callback captures typing by reference, so changing the flag later switches how Space is
    // treated without building a new SdlInput.
    SdlInput sdl(input, [&] { return typing; });
    sdl.handle(key(true, SDLK_SPACE));
    SDL_Event t{};
    t.type = SDL_TEXTINPUT;
    std::snprintf(t.text.text, sizeof t.text.text, "%s", " ");
    sdl.handle(t);
    input.beginFrame();
    EXPECT_FALSE(input.pointerHeld());
    EXPECT_EQ(input.typedText(), " ");
    sdl.handle(key(false, SDLK_SPACE));
    input.beginFrame();
    // The press went to the text, so its release must not reach the pointer either.
    EXPECT_FALSE(input.pointerReleased());
    typing = false;  // the field is gone: Space is the pointer again
    sdl.handle(key(true, SDLK_SPACE));
    input.beginFrame();
    EXPECT_TRUE(input.pointerPressed());
}

TEST(SdlInput, TheWheelCountsNotchesForOneFrameAndArrowKeysArrive) {
    Fixture f;
    SDL_Event w{};
    w.type = SDL_MOUSEWHEEL;
    w.wheel.y = 1;
    f.sdl.handle(w);
    f.sdl.handle(w);
    w.wheel.y = 1;
    w.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;  // "natural" scrolling turns the sign over
    f.sdl.handle(w);
    f.sdl.handle(key(true, SDLK_DOWN));
    f.frame();
    // Two notches up and one flipped notch add up to 1 + 1 - 1 = 1.
    EXPECT_FLOAT_EQ(f.input.wheel(), 1);
    EXPECT_TRUE(f.input.keyDown(engine::Key::Down));
    f.sdl.handle(key(false, SDLK_DOWN));
    f.sdl.handle(key(true, SDLK_UP));
    f.frame();
    EXPECT_FLOAT_EQ(f.input.wheel(), 0) << "a notch counts in one frame only";
    EXPECT_TRUE(f.input.keyUp(engine::Key::Down));
    EXPECT_TRUE(f.input.keyDown(engine::Key::Up));
}

TEST(SdlInput, EveryPressOfAnEditingKeyCountsRepeatsAndQuickDoublesIncluded) {
    Fixture f;
    SDL_Event repeat = key(true, SDLK_BACKSPACE);
    repeat.key.repeat = 1;
    struct Step {
        const char* what;
        std::vector<SDL_Event> events;
        int presses;
        bool held;
    };
    // The steps share one fixture and build on each other, so their order matters: the repeats
    // need the key still held from the first step. In the quick double both presses count in one
    // frame while the key still reads as held, and the release waits for the next, empty step.
    const Step steps[] = {
        {"goes down", {key(true, SDLK_BACKSPACE)}, 1, true},
        {"held: no new press", {}, 0, true},
        {"two repeats of the held key", {repeat, repeat}, 2, true},
        {"let go", {key(false, SDLK_BACKSPACE)}, 0, false},
        {"two quick presses between frames",
         {key(true, SDLK_BACKSPACE), key(false, SDLK_BACKSPACE), key(true, SDLK_BACKSPACE), key(false, SDLK_BACKSPACE)},
         2, true},
        {"their release follows", {}, 0, false},
    };
    for (const Step& s : steps) {
        for (const SDL_Event& e : s.events) f.sdl.handle(e);
        f.frame();
        EXPECT_EQ(f.input.keyPresses(engine::Key::Backspace), s.presses) << s.what;
        EXPECT_EQ(f.input.keyHeld(engine::Key::Backspace), s.held) << s.what;
    }
    f.sdl.handle(key(true, SDLK_KP_ENTER));
    f.frame();
    EXPECT_TRUE(f.input.keyDown(engine::Key::Return)) << "both Enter keys confirm";

    // A second press that comes before any frame saw the first one let go is a press too.
    f.sdl.handle(key(true, SDLK_ESCAPE));
    // This frame leaves Escape held. Comparing only the held state at frame ends would then miss
    // the release and new press below.
    f.frame();
    f.sdl.handle(key(false, SDLK_ESCAPE));
    f.sdl.handle(key(true, SDLK_ESCAPE));
    f.frame();
    EXPECT_TRUE(f.input.keyDown(engine::Key::Escape)) << "the second Escape";
    SDL_Event escapeRepeat = key(true, SDLK_ESCAPE);
    escapeRepeat.key.repeat = 1;
    f.sdl.handle(escapeRepeat);
    f.frame();
    // keyDown ignores auto-repeat, unlike keyPresses, which counted the Backspace repeats above.
    EXPECT_FALSE(f.input.keyDown(engine::Key::Escape)) << "a repeat of a held key is not a new press";
}
