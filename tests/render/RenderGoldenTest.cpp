/*
 * Builds small UI scenes in code, renders them without a window and compares the pixels. Each
 * builder places objects on an 800 by 1280 canvas with its origin in the centre, and the list at
 * the end pairs builders with a name and a frame size. loadCase registers a builder as scene 0 and
 * loads it; renderCase then captures one frame from a fresh engine and renderer. Each listed case
 * runs through three tests: against its golden, plain against vector blits, and BGRA window
 * drawing against the RGBA capture. The blit switch is shared by all of them, so a test that turns
 * it off must turn it back on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <vector>

#include "GoldenImage.h"
#include "engine/Engine.h"
#include "engine/ui/GroupFader.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "platform/common/GameFont.h"
#include "render/FrameRenderer.h"
#include "render/PixelBlit.h"

using engine::Color;
using engine::Engine;
using engine::FillMethod;
using engine::Image;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

namespace {

// A null parent puts the object at the top level; otherwise pos is relative to the parent and
// follows its rotation and scale. The caller gets a plain pointer for further setup and never
// deletes it.
SceneObject* place(Engine& e, SceneObject* parent, const char* name, Vec3 pos, Vec2 size) {
    SceneObject* o = e.createObject(name, parent);
    o->localPosition = pos;
    o->size = size;
    return o;
}

// With a null sprite the object draws as a flat rectangle in the given colour; with a sprite the
// colour tints the picture, so the default white leaves it as it is.
Image* image(SceneObject* o, engine::PicturePtr sprite, Color color = Color::white()) {
    auto* img = o->addComponent<Image>();
    img->sprite = std::move(sprite);
    img->color = color;
    return img;
}

engine::PicturePtr picture() { return engine::makePicture("test", platformtest::testPicture()); }

// Opaque and as large as the whole canvas, so builders call it before placing anything else: what
// is created later is drawn on top of it.
SceneObject* background(Engine& e) {
    SceneObject* bg = place(e, nullptr, "bg", {0, 0, 0}, {800, 1280});
    image(bg, nullptr, {0.95f, 0.9f, 0.8f, 1});
    return bg;
}

// Glasses filled from the bottom, with and without a picture.
void verticalFill(Engine& e) {
    background(e);
    auto pic = picture();
    const float amounts[] = {0.0f, 0.3f, 0.65f, 1.0f};
    // The x positions come out as -300, -100, 100 and 300, so rectangles 160 wide leave a gap of
    // 40 and no glass can hide a fault in its neighbour.
    for (int i = 0; i < 4; ++i) {
        auto* o = place(e, nullptr, "glass", {-300.0f + 200.0f * static_cast<float>(i), 250, 0}, {160, 400});
        auto* img = image(o, pic);
        img->fillMethod = FillMethod::Vertical;
        img->setFillAmount(amounts[i]);
        auto* plain = place(e, nullptr, "plain", {-300.0f + 200.0f * static_cast<float>(i), -300, 0}, {160, 400});
        auto* p = image(plain, nullptr, {0.2f, 0.5f, 0.9f, 0.8f});
        p->fillMethod = FillMethod::Vertical;
        // The lower row takes the complement, 1, 0.7, 0.35 and 0, so both the pictured and the
        // plain rectangles meet the empty and the full end of the range.
        p->setFillAmount(1.0f - amounts[i]);
    }
}

// Clock-like sweeps from the top, one counter-clockwise, one on a wide rectangle.
void radialFill(Engine& e) {
    background(e);
    auto pic = picture();
    struct Case {
        float x, y, amount;
        bool clockwise;
        Vec2 size;
    };
    // The amounts end the sweep in different quarters of the turn: 0.1 is 36 degrees, 0.25 stops
    // exactly on the 90 degree axis, 0.6 is 216 and 0.9 is 324. The last two rectangles are not
    // square, so there the sweep's edge meets the sides at other places than in a square.
    const Case cases[] = {{-250, 400, 0.1f, true, {220, 220}},  {0, 400, 0.25f, true, {220, 220}},
                          {250, 400, 0.4f, true, {220, 220}},   {-250, 0, 0.6f, true, {220, 220}},
                          {0, 0, 0.9f, true, {220, 220}},       {250, 0, 0.3f, false, {220, 220}},
                          {-150, -400, 0.7f, true, {400, 160}}, {250, -400, 0.55f, false, {160, 300}}};
    for (const Case& c : cases) {
        auto* o = place(e, nullptr, "dial", {c.x, c.y, 0}, c.size);
        // Only the dials right of the centre carry the picture; those at x 0 or less are flat red.
        // Both counter-clockwise cases have x 250, so they are drawn with the picture.
        auto* img = image(o, c.x > 0 ? pic : nullptr, c.x > 0 ? Color::white() : Color{0.9f, 0.2f, 0.3f, 1});
        img->fillMethod = FillMethod::Radial360;
        img->fillClockwise = c.clockwise;
        img->setFillAmount(c.amount);
    }
}

// Rotation and scale through the parent chain, pivots off centre.
void rotatedChild(Engine& e) {
    background(e);
    auto pic = picture();
    auto* parent = place(e, nullptr, "parent", {0, 200, 0}, {300, 300});
    parent->localRotation.z = 30;
    // The scale is uneven on purpose of the test: a child turned by 15 degrees inside a parent
    // stretched 1.5 by 0.8 comes out skewed, so position, angle and size alone cannot describe it
    // and the full parent transform has to be applied.
    parent->localScale = {1.5f, 0.8f, 1};
    image(parent, pic, {1, 1, 1, 0.6f});
    auto* child = place(e, parent, "child", {150, 150, 0}, {120, 120});
    child->localRotation.z = 15;
    // A pivot in the corner makes the child turn about that corner instead of its middle, which
    // shows whether the pivot is taken into account before the rotation.
    child->pivot = {0, 0};
    image(child, nullptr, {0.1f, 0.6f, 0.3f, 1});
    auto* grandchild = place(e, child, "grandchild", {60, 60, 0}, {80, 80});
    grandchild->localScale = {-1, 1, 1};  // mirrored
    image(grandchild, pic);
    auto* turnedDial = place(e, nullptr, "turnedDial", {0, -350, 0}, {300, 300});
    // Here the radial sweep is combined with a turned object, so the sweep's start has to turn
    // along with the rectangle.
    turnedDial->localRotation.z = -45;
    auto* dial = image(turnedDial, pic);
    dial->fillMethod = FillMethod::Radial360;
    dial->setFillAmount(0.75f);
}

// Group faders multiply down the tree; hidden objects and undrawn images stay off.
void fadedGroup(Engine& e) {
    background(e);
    auto pic = picture();
    auto* group = place(e, nullptr, "group", {0, 200, 0}, {10, 10});
    group->addComponent<engine::GroupFader>()->alpha = 0.5f;
    image(place(e, group, "red", {-80, 0, 0}, {300, 300}), nullptr, {0.9f, 0.1f, 0.1f, 1});
    image(place(e, group, "pic", {80, -50, 0}, {300, 300}), pic);
    auto* inner = place(e, group, "inner", {0, -250, 0}, {10, 10});
    // Nested faders multiply: the blue bar below ends up at 0.5 * 0.5 = 0.25 opacity, while red
    // and pic, directly under the outer group, stay at 0.5.
    inner->addComponent<engine::GroupFader>()->alpha = 0.5f;
    image(place(e, inner, "blue", {0, 0, 0}, {500, 120}), nullptr, {0.1f, 0.2f, 0.9f, 1});
    // This image and the hidden one after it are opaque black and larger than the tinted picture
    // placed over the same spot, so either of them being drawn by mistake would show as a black
    // frame around it. One is switched off at the component, the other at the object.
    image(place(e, nullptr, "undrawn", {0, -400, 0}, {600, 300}), nullptr, {0, 0, 0, 1})->setEnabled(false);
    auto* hidden = place(e, nullptr, "hidden", {0, -400, 0}, {600, 300});
    image(hidden, nullptr, {0, 0, 0, 1});
    hidden->setActive(false);
    image(place(e, nullptr, "tinted", {0, -450, 0}, {200, 200}), pic, {0.5f, 1, 0.5f, 0.8f});
    auto* gone = place(e, nullptr, "fadedOut", {0, 0, 0}, {800, 1280});
    // The black child covers the whole canvas and comes last, so if an alpha of 0 were not
    // honoured the entire frame would turn black.
    gone->addComponent<engine::GroupFader>()->alpha = 0;
    image(place(e, gone, "under", {0, 0, 0}, {800, 1280}), nullptr, {0, 0, 0, 1});
}

// A soft white ring pattern (one colour, so drawn from its coverage alone).
engine::PicturePtr ringPattern(int size) {
    engine::ImageData img;
    img.width = img.height = size;
    // Fills all four channels with 255, which makes every pixel white; the loop then overwrites
    // only the fourth byte, the alpha. That keeps the picture to one colour.
    img.rgba.assign(static_cast<std::size_t>(size * size) * 4, 255);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float d = std::hypot(static_cast<float>(x - size / 2), static_cast<float>(y - size / 2));
            // The distance from the centre repeats every 24 pixels. The clamp below gives full
            // coverage up to 7 pixels from a ring's centre line and none from 8 on, so the edge is
            // one pixel soft: d = 12 gives ring 0 and alpha 140, d = 19.5 gives 7.5 and alpha 70,
            // d = 0 gives 12 and alpha 0.
            float ring = std::abs(std::fmod(d, 24.0f) - 12.0f);  // 0 at ring centres
            img.rgba[static_cast<std::size_t>(y * size + x) * 4 + 3] =
                static_cast<std::uint8_t>(std::clamp(8.0f - ring, 0.0f, 1.0f) * 140);
        }
    return engine::makePicture("rings", std::move(img));
}

// The game's backdrop: a tinted full-screen picture, a turned pattern far
// larger than the canvas, and a turned picture cut by a vertical fill.
void turnedBackdrop(Engine& e) {
    auto* bg = place(e, nullptr, "bg", {0, 0, 0}, {800, 1280});
    image(bg, picture(), {1, 0.7f, 0.45f, 1});
    // With the scale of 1.1 the side is 1870 units, more than the canvas diagonal of about 1510,
    // so the pattern covers the canvas at any angle and its own edges never show.
    auto* pattern = place(e, nullptr, "pattern", {0, 0, 0}, {1700, 1700});
    pattern->localRotation.z = 7.5f;
    pattern->localScale = {1.1f, 1.1f, 1};
    image(pattern, ringPattern(300), {1, 1, 1, 0.4f});
    auto* jug = place(e, nullptr, "jug", {-100, 150, 0}, {300, 360});
    jug->localRotation.z = -30;
    auto* water = image(jug, picture(), {0.2f, 0.5f, 0.95f, 1});
    water->fillMethod = FillMethod::Vertical;
    water->setFillAmount(0.6f);
}

engine::Text* text(SceneObject* o, std::string s, float size, engine::TextAlign align, Color c = Color::black()) {
    auto* t = o->addComponent<engine::Text>();
    t->text = std::move(s);
    t->fontSize = size;
    t->align = align;
    t->color = c;
    return t;
}

// Alignment, lines, colour runs, wrapping, a turned label, a faded one.
void richText(Engine& e) {
    background(e);
    using engine::TextAlign;
    // The frame is as wide as the three labels inside it, so left and right alignment can be
    // judged against its visible edges.
    auto* frame = place(e, nullptr, "frame", {0, 450, 0}, {700, 200});
    image(frame, nullptr, {1, 1, 1, 1});
    text(place(e, frame, "left", {0, 50, 0}, {700, 60}), "Left", 40, TextAlign::Left);
    text(place(e, frame, "center", {0, 0, 0}, {700, 60}), "Level <color=#ff3300ff>12</color> done", 40,
         TextAlign::Center);
    text(place(e, frame, "right", {0, -50, 0}, {700, 60}), "Right", 40, TextAlign::Right);
    text(place(e, nullptr, "lines", {0, 150, 0}, {700, 300}), "HOT\n<color=#2060e0>COLD</color>\nmix", 60,
         TextAlign::Center, {0.9f, 0.3f, 0.1f, 1});
    text(place(e, nullptr, "wrapped", {0, -150, 0}, {400, 300}),
         "Hold to pour hot water, lift, then hold again for <color=#2060e0ff>cold</color> water.", 36,
         TextAlign::Center);
    auto* turned = place(e, nullptr, "turned", {0, -400, 0}, {500, 80});
    turned->localRotation.z = 10;
    text(turned, "Turned 10", 50, TextAlign::Center, {0.1f, 0.5f, 0.2f, 1});
    auto* faded = place(e, nullptr, "faded", {0, -550, 0}, {700, 80});
    faded->addComponent<engine::GroupFader>()->alpha = 0.4f;
    // Two kinds of transparency meet here: the group's 0.4 applies to the whole label, and the run
    // in the middle brings its own alpha of 0x80, about one half.
    text(faded, "Faded <color=#00000080>half</color>", 50, TextAlign::Center);
}

// The input field's text, placeholder and caret; an overlay and the immediate-mode items above the scene.
void fieldsAndOverlays(Engine& e) {
    background(e);
    auto* field = place(e, nullptr, "name", {0, 400, 0}, {600, 90});
    image(field, nullptr, Color::white());
    auto* f = field->addComponent<engine::InputField>();
    f->setText("Player");
    // Focus is what brings up the caret. The second field stays unfocused and gets no text, so its
    // placeholder shows instead.
    f->focused = true;
    auto* empty = place(e, nullptr, "empty", {0, 250, 0}, {600, 90});
    image(empty, nullptr, Color::white());
    empty->addComponent<engine::InputField>()->placeholder = "Enter name...";
    // A toast whose second line is a long file path: it wraps inside a box grown to hold it.
    engine::OverlayLayer toast{"Toast", {}, false};
    toast.items.push_back({"Toast", {-360, -560, 720, 110}, {0.15f, 0.15f, 0.15f, 0.85f},
                           "Screenshot saved\n/home/player/.local/share/tepora/screenshots/tepora-2026-12-23-171345.png",
                           30, Color::white(), nullptr});
    // The toast goes up before the full-canvas shade, so the golden also pins how two overlay
    // layers stack.
    e.overlays().show(toast);
    engine::OverlayLayer layer;
    layer.name = "ad";
    layer.items.push_back({"shade", {-400, -640, 800, 1280}, {0, 0, 0, 0.5f}, "", 36, Color::white(), nullptr});
    layer.items.push_back({"close", {-150, -300, 300, 100}, {0.8f, 0.1f, 0.1f, 1}, "Close", 40, Color::white(),
                           [] {}});
    e.overlays().show(layer);
    e.gui().button({20, 20, 200, 60}, "Test");
    e.gui().label({20, 100, 300, 40}, "label");
}

struct GoldenCase {
    const char* name;
    std::function<void(Engine&)> build;
    int width, height;
    // GoogleTest finds this by argument lookup and prints the case name in its messages; without
    // it the parameter would be shown as raw bytes.
    friend void PrintTo(const GoldenCase& c, std::ostream* os) { *os << c.name; }
};

class RenderGolden : public ::testing::TestWithParam<GoldenCase> {};

// The registered lambda holds c by reference, so the case must outlive any load of the scene. The
// tests pass GetParam(), which lives as long as the test does.
void loadCase(Engine& e, const GoldenCase& c) {
    e.registerScene(0, c.name, [&](Engine& eng, engine::Scene&) { c.build(eng); });
    e.loadScene(0);
}

// The engine and the renderer are new on each call, so two calls for the same case share no kept
// layers or cached glyphs and can differ only through process-wide settings such as the blit
// switch.
engine::ImageData renderCase(const GoldenCase& c) {
    Engine e;
    loadCase(e, c);
    render::FrameRenderer renderer(platform::common::gameFont());
    return renderer.capture(e, c.width, c.height);
}

TEST_P(RenderGolden, MatchesReferencePixelForPixel) {
    const GoldenCase& c = GetParam();
    engine::ImageData frame = renderCase(c);
    ASSERT_EQ(frame.width, c.width);
    ASSERT_EQ(frame.height, c.height);
    // The golden is looked up by the case name, not by the builder, so two cases that share a
    // builder at different frame sizes each have their own reference.
    EXPECT_EQ(platformtest::compareWithGolden(c.name, frame), "");
}

TEST_P(RenderGolden, PlainBlitsDrawTheSamePixels) {
    render::setVectorBlits(false);
    engine::ImageData plain = renderCase(GetParam());
    // Restores the default before the second render, both to get the other side of the comparison
    // and because the switch outlives this test.
    render::setVectorBlits(true);
    EXPECT_TRUE(plain.rgba == renderCase(GetParam()).rgba);
}

// As the window draws: in B, G, R, A order straight into memory with rows
// wider than the frame. Every pixel must be the R, G, B, A one with red and
// blue swapped, the words past each row untouched, the capture as usual.
TEST_P(RenderGolden, DrawnForABgraWindowIsTheSamePictureChannelSwapped) {
    const GoldenCase& c = GetParam();
    engine::ImageData rgba = renderCase(c);
    Engine e;
    loadCase(e, c);
    render::FrameRenderer renderer(platform::common::gameFont());
    // Three spare words per row make a renderer that confuses width with stride write into the
    // wrong place: at width 400 the second row starts at word 403.
    const int stride = c.width + 3;
    constexpr std::uint32_t kUntouched = 0x12345678u;
    std::vector<std::uint32_t> window(static_cast<std::size_t>(stride) * static_cast<std::size_t>(c.height),
                                      kUntouched);
    renderer.setOrder(render::ChannelOrder::Bgra);
    // Only names the target memory and its stride; the drawing happens in render. Both the order
    // and the target must be set before that call.
    renderer.drawInto(window.data(), c.width, c.height, stride);
    // A false result means that nothing was drawn, and the loops below would then only be counting
    // the fill value.
    ASSERT_TRUE(renderer.render(e, c.width, c.height));
    int wrong = 0, spilled = 0;
    for (int y = 0; y < c.height; ++y) {
        for (int x = 0; x < c.width; ++x) {
            const std::uint8_t* p =
                &rgba.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(c.width) +
                            static_cast<std::size_t>(x)) *
                           4];
            // Blue goes into the lowest byte and red into the third, so opaque red, bytes 255, 0,
            // 0, 255, becomes 0xFFFF0000. Alpha is widened to unsigned first because 255 << 24
            // does not fit a signed int.
            const std::uint32_t bgra = p[2] | p[1] << 8 | p[0] << 16 | static_cast<std::uint32_t>(p[3]) << 24;
            // Mismatches are counted instead of asserted one by one, so a broken frame gives a
            // single failure rather than one for each of up to a million pixels.
            wrong += window[static_cast<std::size_t>(y * stride + x)] != bgra;
        }
        for (int x = c.width; x < stride; ++x)
            spilled += window[static_cast<std::size_t>(y * stride + x)] != kUntouched;
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(spilled, 0);
    EXPECT_TRUE(renderer.frame().toImage().rgba == rgba.rgba);
}

// Most frames are half the canvas size, while rich_text is drawn at full size. At 600 x 500 the
// canvas shrinks to about 312 x 500 and leaves bars at the sides; at 450 x 900 it becomes 450 x
// 720 with 90 rows above and below. The names become test names, so they must be unique and use
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Scenes, RenderGolden,
                         ::testing::Values(GoldenCase{"vertical_fill", verticalFill, 400, 640},
                                           GoldenCase{"radial_fill", radialFill, 400, 640},
                                           GoldenCase{"rotated_child", rotatedChild, 400, 640},
                                           GoldenCase{"faded_group", fadedGroup, 400, 640},
                                           GoldenCase{"rich_text", richText, 800, 1280},
                                           GoldenCase{"fields_and_overlays", fieldsAndOverlays, 400, 640},
                                           GoldenCase{"turned_backdrop", turnedBackdrop, 400, 640},
                                           // Letterboxed: bars above and below, or left and right.
                                           GoldenCase{"letterbox_wide", rotatedChild, 600, 500},
                                           GoldenCase{"letterbox_tall", fieldsAndOverlays, 450, 900}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
