// Offscreen software render of a full 800 x 1280 frame of a busy screen.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/common/GameFont.h"
#include "render/FrameRenderer.h"

namespace {

// A picture at twice design resolution, like the game's art.
engine::PicturePtr disc(int size) {
    engine::ImageData img;
    img.width = img.height = size;
    // Four bytes a pixel, row after row: red, green, blue, alpha.
    img.rgba.resize(static_cast<std::size_t>(size * size) * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            std::uint8_t* p = &img.rgba[static_cast<std::size_t>(y * size + x) * 4];
            float dx = static_cast<float>(x - size / 2), dy = static_cast<float>(y - size / 2);
            // Compares squared distances, so no root is needed. For size 160 the limit is 6400: at
            // y = 80, x = 0 gives exactly 6400 and stays clear, while x = 1 gives 6241 and is
            // opaque.
            bool inside = dx * dx + dy * dy < static_cast<float>(size * size) / 4;
            p[0] = 250;
            // Runs from 100 in the top row to 199 in the bottom one (159 * 100 / 160 = 99 for size
            // 160), so it fits a byte.
            p[1] = static_cast<std::uint8_t>(100 + y * 100 / size);
            p[2] = 60;
            p[3] = inside ? 255 : 0;
        }
    // The size in the name keeps the three discs' names distinct.
    return engine::makePicture("disc" + std::to_string(size), std::move(img));
}

// About the game screen's load: a full-screen background, 60 images (some
// turned, some filled) and 20 texts.
void buildScreen(engine::Engine& e) {
    auto* bg = e.createObject("bg");
    bg->size = {800, 1280};
    bg->addComponent<engine::Image>()->color = {1, 0.85f, 0.8f, 1};
    engine::PicturePtr pics[] = {disc(160), disc(320), disc(480)};
    for (int i = 0; i < 60; ++i) {
        auto* o = e.createObject("img" + std::to_string(i));
        // Six columns 130 apart and ten rows 120 apart, centred on the origin: i = 0 lands at
        // (-325, -540) and i = 59 at (325, 540).
        o->localPosition = {static_cast<float>((i % 6) * 130 - 325), static_cast<float>((i / 6) * 120 - 540), 0};
        o->size = {120, 110};
        auto* img = o->addComponent<engine::Image>();
        img->sprite = pics[i % 3];
        // The last digit of i picks the variant, so the three cases never meet on one image: six
        // are turned, six filled radially, six filled vertically and 42 left plain.
        if (i % 10 == 3) o->localRotation.z = 20;
        if (i % 10 == 5) {
            img->fillMethod = engine::FillMethod::Radial360;
            img->setFillAmount(0.6f);
        }
        if (i % 10 == 7) {
            img->fillMethod = engine::FillMethod::Vertical;
            img->setFillAmount(0.4f);
        }
    }
    for (int i = 0; i < 20; ++i) {
        auto* o = e.createObject("text" + std::to_string(i));
        o->localPosition = {0, static_cast<float>(i * 60 - 600), 0};
        o->size = {700, 60};
        auto* t = o->addComponent<engine::Text>();
        // The colour tag changes colour in mid-line, so a line is more than one plain run of text.
        t->text = "Level <color=#ff3300ff>" + std::to_string(i + 1) + "</color> score " + std::to_string(i * 37);
        t->fontSize = 36;
    }
}

void BM_RenderFullFrame(benchmark::State& state) {
    engine::Engine e;
    // The scene must be registered before loadScene(0) can build it. No frame is run afterwards,
    // so the loop measures rendering alone.
    e.registerScene(0, "bench", [](engine::Engine& eng, engine::Scene&) { buildScreen(eng); });
    e.loadScene(0);
    render::FrameRenderer renderer(platform::common::gameFont());
    renderer.render(e, 800, 1280);  // copies and glyphs made once, as in a running game
    for (auto _ : state) {
        // The scene stands still between iterations; without this the renderer could reuse what it
        // kept from the last frame.
        renderer.invalidate();
        benchmark::DoNotOptimize(renderer.render(e, 800, 1280));
    }
}
BENCHMARK(BM_RenderFullFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
