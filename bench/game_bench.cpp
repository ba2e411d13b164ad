// The whole game: one frame of the game scene while the player pours, and an
// offscreen software render of the full game screen at 800 x 1280 (frozen
// mid-pour, and while the game runs on).
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "PourScene.h"
#include "app/Scenes.h"
#include "app/art/Art.h"
#include "engine/Engine.h"
#include "engine/base/Log.h"
#include "platform/common/GameFont.h"
#include "render/FrameRenderer.h"
#include "ui/PattRotator.h"

namespace {

constexpr int kFps = 60;

// One measured render, kept out of line so that an instruction counter can
// count only these (callgrind --toggle-collect='*steadyRender*').
[[gnu::noinline]] bool steadyRender(render::FrameRenderer& renderer, engine::Engine& eng, int w, int h) {
    return renderer.render(eng, w, h);
}

// The home screen, 2 s after the start: the logo scene has handed over.
struct HomeScreen {
    engine::Engine eng;
    engine::FramePacer pacer{kFps};

    HomeScreen() {
        registerArt(eng.resources());
        app::registerScenes(eng);
        eng.loadScene(0);
        for (int i = 0; i < 120; ++i) eng.runFrame(pacer.nextFrameNs());
    }
};

using bench::PlayingGame;

void BM_GamePourFrame(benchmark::State& state) {
    engine::Log::clearSinks();
    PlayingGame game;
    game.eng.input().setPointerDown(true);
    long allocations = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        long before = bench::allocationCount();
        game.eng.runFrame(game.pacer.nextFrameNs());
        allocations += bench::allocationCount() - before;
        ++frames;
        state.PauseTiming();
        game.keepPouring();
        state.ResumeTiming();
    }
    // Only the measured frames count: a new level's set-up may allocate.
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(frames ? frames : 1);
}
BENCHMARK(BM_GamePourFrame);

// Frames that press or release the pointer on the home screen, away from its
// buttons, counting heap allocations: the hit tests of a press and a release
// allocate nothing.
void BM_PressReleaseFrame(benchmark::State& state) {
    engine::Log::clearSinks();
    HomeScreen home;
    engine::Engine& eng = home.eng;
    engine::FramePacer& pacer = home.pacer;
    eng.input().setPointerPosition({360, 0});  // the right edge, halfway up: no button there
    long allocations = 0;
    std::int64_t frames = 0;
    bool down = false;
    for (auto _ : state) {
        down = !down;
        eng.input().setPointerDown(down);
        long before = bench::allocationCount();
        eng.runFrame(pacer.nextFrameNs());
        allocations += bench::allocationCount() - before;
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(frames ? frames : 1);
}
BENCHMARK(BM_PressReleaseFrame);

void BM_RenderGameScreen(benchmark::State& state) {
    engine::Log::clearSinks();
    PlayingGame game;
    game.eng.input().setPointerDown(true);
    game.frames(40);  // mid-pour: pitcher tilted, stream running, glass filling
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    render::FrameRenderer renderer(platform::common::gameFont());
    // The pattern turns by one step and back, so that nothing kept from the
    // last frame (its samples) can be reused, as in play.
    auto* pattern = game.eng.findObjectOfType<PattRotator>();
    float step = PattRotator::ROTATE_SPEED;
    renderer.render(game.eng, w, h);  // copies of the pictures made once, as in a running game
    for (auto _ : state) {
        if (pattern) pattern->object().localRotation.z += step;
        step = -step;
        renderer.invalidate();  // drawn anew each time, as if every frame changed
        benchmark::DoNotOptimize(steadyRender(renderer, game.eng, w, h));
    }
}
// At the canvas size, a small window's and a large phone's.
BENCHMARK(BM_RenderGameScreen)
    ->Args({800, 1280})
    ->Args({450, 720})
    ->Args({1080, 1920})
    ->Unit(benchmark::kMillisecond);

// The same while the game runs on (one untimed frame between renders): the
// background's tint, the pattern's turn and size and the pour change as in play.
void BM_RenderGameScreenPlaying(benchmark::State& state) {
    engine::Log::clearSinks();
    PlayingGame game;
    game.eng.input().setPointerDown(true);
    render::FrameRenderer renderer(platform::common::gameFont());
    renderer.render(game.eng, 800, 1280);
    game.eng.runFrame(game.pacer.nextFrameNs());
    for (auto _ : state) {
        benchmark::DoNotOptimize(steadyRender(renderer, game.eng, 800, 1280));
        state.PauseTiming();
        game.eng.runFrame(game.pacer.nextFrameNs());
        game.keepPouring();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RenderGameScreenPlaying)->Unit(benchmark::kMillisecond);

// The home screen in a 450 x 720 window, as the game runs on (one untimed
// frame between renders): the background's tint and the pattern's turn change
// every frame, so every frame is drawn.
void BM_RenderHomeScreen(benchmark::State& state) {
    engine::Log::clearSinks();
    HomeScreen home;
    engine::Engine& eng = home.eng;
    engine::FramePacer& pacer = home.pacer;
    render::FrameRenderer renderer(platform::common::gameFont());
    renderer.render(eng, 450, 720);
    eng.runFrame(pacer.nextFrameNs());
    for (auto _ : state) {
        benchmark::DoNotOptimize(steadyRender(renderer, eng, 450, 720));
        state.PauseTiming();
        eng.runFrame(pacer.nextFrameNs());
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RenderHomeScreen)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
