// The renderer as the window and the screenshots use it: unchanged frames
// are not drawn again, overlay captions stay inside a grown box, the font is
// read the same way every time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>

#include "engine/Engine.h"
#include "engine/ui/Image.h"
#include "platform/common/GameFont.h"
#include "render/Font.h"
#include "render/FrameRenderer.h"
#include "render/GlyphCache.h"
#include "render/Letterbox.h"

namespace {

// Reads one pixel as a 32-bit word with red in the lowest byte and alpha in the highest. The rows
// are packed without padding, and x and y must lie inside the frame.
std::uint32_t at(const render::FrameBuffer& f, int x, int y) {
    return f.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(f.width) + static_cast<std::size_t>(x)];
}

// One renderer serves the whole test because the result of render depends on what it drew last.
// Each step builds on the one before, so their order matters.
TEST(Renderer, DrawsAFrameAgainOnlyWhenSomethingChanged) {
    engine::Engine e;
    engine::Image* img = nullptr;
    e.registerScene(0, "one", [&](engine::Engine& eng, engine::Scene&) {
        auto* o = eng.createObject("box");
        o->size = {400, 400};
        // Keeps the component for the changes made further down; loadScene has run this builder by
        // the time img is used.
        img = o->addComponent<engine::Image>();
    });
    e.loadScene(0);
    render::FrameRenderer r(platform::common::gameFont());
    EXPECT_TRUE(r.render(e, 200, 320));
    EXPECT_FALSE(r.render(e, 200, 320)) << "same scene, same size";
    EXPECT_TRUE(r.render(e, 100, 160)) << "a new size";
    img->color = {1, 0, 0, 1};
    EXPECT_TRUE(r.render(e, 100, 160)) << "a new colour";
    // The middle of the 100 x 160 frame. At one eighth scale the 400 unit box covers about 50
    // pixels around it, so the sample is well inside.
    EXPECT_EQ(at(r.frame(), 50, 80), 0xFF0000FFu);  // red, in R G B A byte order
    img->object().localRotation.z = 10;
    EXPECT_TRUE(r.render(e, 100, 160)) << "a turn";
    // Shows that the frame has settled after the turn, so the redraw that follows can come only
    // from invalidate.
    EXPECT_FALSE(r.render(e, 100, 160));
    r.invalidate();
    EXPECT_TRUE(r.render(e, 100, 160)) << "asked to draw anew";
}

// A soft one-colour ring pattern, so that drawn over the whole frame it is sampled at half resolution.
engine::PicturePtr rings(int size) {
    engine::ImageData img;
    img.width = img.height = size;
    img.rgba.assign(static_cast<std::size_t>(size * size) * 4, 255);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float d = std::hypot(static_cast<float>(x - size / 2), static_cast<float>(y - size / 2));
            // Alpha swings between 250 and 0: d = 0 gives 10 * 25 = 250, d = 10 gives 0 and d = 15
            // gives 125. It never reaches 255, so no pixel is fully opaque, which the test for
            // black bars relies on.
            img.rgba[static_cast<std::size_t>(y * size + x) * 4 + 3] =
                static_cast<std::uint8_t>(std::abs(std::fmod(d, 20.0f) - 10.0f) * 25);
        }
    return engine::makePicture("rings", std::move(img));
}

// Compares a renderer that lives through several changes with one created anew after each change.
// Anything the first keeps for too long, or reuses for a pattern that has since changed, shows up
// as a pixel difference.
TEST(Renderer, ABackdropPatternKeptBetweenFramesDrawsAsIfDrawnAnew) {
    engine::Engine e;
    engine::Image *pattern = nullptr, *box = nullptr;
    e.registerScene(0, "one", [&](engine::Engine& eng, engine::Scene&) {
        auto* bg = eng.createObject("bg");
        bg->size = {800, 1280};
        bg->addComponent<engine::Image>()->color = {0.2f, 0.4f, 0.6f, 1};
        auto* p = eng.createObject("pattern");
        // Larger than the canvas diagonal of about 1510 units, so the turned pattern still covers
        // the whole frame.
        p->size = {1600, 1600};
        p->localRotation.z = 10;
        pattern = p->addComponent<engine::Image>();
        pattern->sprite = rings(400);
        pattern->color = {1, 1, 1, 0.4f};
        auto* b = eng.createObject("box");
        b->size = {200, 100};
        box = b->addComponent<engine::Image>();
    });
    e.loadScene(0);
    render::FrameRenderer kept(platform::common::gameFont());
    // The first draw gives this renderer something to keep; without it the first step would have
    // nothing to reuse.
    kept.render(e, 450, 720);
    // The changes add up from step to step. The turn of 0.05 degrees is deliberately tiny: at a
    // canvas corner, 755 units from the centre, it moves the pattern by about 0.66 units or 0.37
    // pixels, so a kept copy cannot pass for the new angle through a loose comparison.
    const struct {
        const char* what;
        std::function<void()> change;
    } steps[] = {
        {"only another item changed", [&] { box->color = {1, 0, 0, 1}; }},
        {"the pattern's opacity changed", [&] { pattern->color.a = 0.3f; }},
        {"the pattern turned a little", [&] { pattern->object().localRotation.z += 0.05f; }},
        {"the pattern grew", [&] { pattern->object().localScale = {1.01f, 1.01f, 1}; }},
    };
    for (const auto& step : steps) {
        step.change();
        ASSERT_TRUE(kept.render(e, 450, 720)) << step.what;
        // Has no earlier frame to draw on, so its result is the reference for this step.
        render::FrameRenderer fresh(platform::common::gameFont());
        fresh.render(e, 450, 720);
        EXPECT_TRUE(kept.frame().pixels == fresh.frame().pixels) << step.what;
    }
}

// An opaque picture whose colour changes along both axes, so that a bar copied
// from the wrong row or column shows.
engine::PicturePtr gradient() {
    engine::ImageData img;
    // The small size keeps the products within a byte: red ends at 30 * 7 = 210 and green at 20 *
    // 11 = 220, so no two pixels share a colour through wrapping.
    img.width = 8;
    img.height = 12;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            img.rgba.insert(img.rgba.end(), {static_cast<std::uint8_t>(30 * x), static_cast<std::uint8_t>(20 * y), 90, 255});
    return engine::makePicture("gradient", std::move(img));
}

// How many pixels outside the canvas differ from the canvas pixel nearest to them.
int barPixelsNotContinuingTheCanvas(const render::FrameBuffer& f) {
    // Takes the canvas rectangle from the same Letterbox code the renderer's library offers, so
    // this check follows its rounding instead of repeating the arithmetic.
    const render::PixelRect c = render::Letterbox::fit(static_cast<float>(f.width), static_cast<float>(f.height)).rect();
    int wrong = 0;
    for (int y = 0; y < f.height; ++y)
        for (int x = 0; x < f.width; ++x) {
            if (x >= c.x && x < c.x + c.w && y >= c.y && y < c.y + c.h) continue;
            // Clamping finds the nearest canvas pixel, and the - 1 keeps it on the last row or
            // column inside. In a 450 x 900 frame the canvas spans rows 90 to 809, so pixel (10,
            // 5) is compared with (10, 90).
            wrong += at(f, x, y) != at(f, std::clamp(x, c.x, c.x + c.w - 1), std::clamp(y, c.y, c.y + c.h - 1));
        }
    return wrong;
}

TEST(Renderer, BarsAroundTheCanvasContinueItsFullScreenLayers) {
    const struct {
        const char* what;
        bool backdrop, dimmer;
    } cases[] = {{"a backdrop", true, false}, {"a backdrop dimmed by a dialog", true, true}, {"a dimmer alone", false, true}};
    for (const auto& c : cases) {
        engine::Engine e;
        e.registerScene(0, "one", [&](engine::Engine& eng, engine::Scene&) {
            if (c.backdrop) {
                auto* bg = eng.createObject("bg");
                bg->size = {800, 1280};
                bg->addComponent<engine::Image>()->sprite = gradient();
            }
            // It reaches only 100 units from the centre while the canvas edges are at 400 and 640,
            // so it never supplies the pixel that a bar is compared with.
            auto* box = eng.createObject("box");  // away from the edges: not continued
            box->size = {200, 200};
            box->addComponent<engine::Image>()->color = {1, 0, 0, 1};
            if (c.dimmer) {
                auto* dim = eng.createObject("dim");
                dim->size = {800, 1280};
                dim->addComponent<engine::Image>()->color = {0, 0, 0, 0.35f};
            }
        });
        e.loadScene(0);
        // The first size leaves bars above and below, the second at the left and right, so both
        // directions are checked for every combination of layers.
        for (const auto& [w, h] : {std::pair{450, 900}, std::pair{600, 500}}) {
            render::FrameRenderer r(platform::common::gameFont());
            r.render(e, w, h);
            EXPECT_EQ(barPixelsNotContinuingTheCanvas(r.frame()), 0) << c.what << " at " << w << " x " << h;
        }
    }
}

TEST(Renderer, BarsAreBlackWhenNothingCoversTheCanvas) {
    engine::Engine e;
    e.registerScene(0, "one", [&](engine::Engine& eng, engine::Scene&) {
        auto* bg = eng.createObject("bg");  // over all of it but see-through
        bg->size = {800, 1280};
        bg->addComponent<engine::Image>()->sprite = rings(64);
    });
    e.loadScene(0);
    render::FrameRenderer r(platform::common::gameFont());
    r.render(e, 450, 900);
    // Both rows lie in the bars, which are 90 rows high at this size, and the columns are the two
    // ends and the middle. The layer spans the canvas but is not opaque, so the bars must stay
    // opaque black.
    for (int y : {0, 899})
        for (int x : {0, 225, 449}) EXPECT_EQ(at(r.frame(), x, y), 0xFF000000u) << x << ", " << y;
}

TEST(Renderer, ToastsWrapInsideABoxOfAtMostAThirdOfTheScreen) {
    struct Case {
        const char* what;
        std::string text;
        // Bounds for the height of the drawn box. A third of 1280 is 426.67, hence the limits of
        // 426 and 427; the lower bound of 420 in the last case makes sure the box really grows up
        // to that limit.
        int minRows, maxRows;  // of 1280
    };
    const Case cases[] = {
        {"one line keeps the box", "Saved", 110, 110},
        {"a path wraps and the box grows", "Screenshot saved\n/home/player/.local/share/tepora/shots/a-long-name.png", 111,
         426},
        {"more text gets a smaller font", std::string(3000, 'x'), 111, 427},
        {"far too much text stops at a third", std::string(20000, 'x'), 420, 427},
    };
    for (const Case& c : cases) {
        engine::Engine e;
        engine::OverlayLayer toast{"Toast", {}, false};
        toast.items.push_back({"Toast", {-360, -560, 720, 110}, {0, 0, 1, 1}, c.text, 30, engine::Color::white(), {}});
        e.overlays().show(toast);
        render::FrameRenderer r(platform::common::gameFont());
        // At 800 x 1280 one canvas unit is one pixel, so the box from -360 with a width of 720
        // covers columns 40 to 759.
        r.render(e, 800, 1280);
        int rows = 0;
        // Column 45 is just inside the left edge, so counting blue there measures the box's height
        // as long as the text keeps clear of its margin.
        for (int y = 0; y < 1280; ++y) rows += at(r.frame(), 45, y) == 0xFFFF0000u;  // the box's blue
        EXPECT_GE(rows, c.minRows) << c.what;
        EXPECT_LE(rows, c.maxRows) << c.what;
        // Nothing of the text lands outside the box's columns.
        for (int y = 0; y < 1280; ++y) {
            EXPECT_EQ(at(r.frame(), 39, y), 0xFF000000u) << c.what << " row " << y;
            EXPECT_EQ(at(r.frame(), 761, y), 0xFF000000u) << c.what << " row " << y;
        }
    }
}

TEST(Font, ReadsTheGameFontWithStableMetrics) {
    const render::Font& font = platform::common::gameFont();
    ASSERT_TRUE(font.valid());
    render::GlyphCache glyphs(font);
    render::LineMetrics m = glyphs.metrics(40);
    // Exact numbers, since a change in how the metrics are read or rounded would move every line
    // of text.
    EXPECT_EQ(m.ascent, 37);
    EXPECT_EQ(m.lineHeight, 47);
    EXPECT_GT(glyphs.measure("Tepora", 40), glyphs.measure("Tep", 40));
    EXPECT_EQ(glyphs.measure("", 40), 0);
    EXPECT_FALSE(render::Font({1, 2, 3}).valid());
    // A font without data still answers with a line height equal to the requested size, so text
    // layout has a usable number.
    EXPECT_EQ(render::Font({}).metrics(20).lineHeight, 20);
}

TEST(Font, DecodesUtf8AndReplacesBrokenSequences) {
    struct Case {
        std::string text;
        std::u32string expected;
    };
    // A broken sequence costs one byte at a time: E2 82 followed by x gives two replacement
    // characters and then the x itself. The last literal is split because the hex escape would
    // otherwise take in the letter a.
    const Case cases[] = {
        {"Ab", U"Ab"},
        {"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", U"\u00E9\u20AC\U0001F600"},
        {"\xC3", U"\uFFFD"},
        {"\xE2\x82x", U"\uFFFD\uFFFDx"},
        {"\xFF" "a", U"\uFFFDa"},
    };
    for (const Case& c : cases) {
        std::u32string got;
        // The loop has no step of its own: nextCodePoint moves i forward, and it must do so by at
        // least one byte even on broken input, or the loop would never end.
        for (std::size_t i = 0; i < c.text.size();) got += render::nextCodePoint(c.text.data(), c.text.size(), i);
        EXPECT_EQ(got, c.expected);
    }
}

}  // namespace
