// Per-frame cost of the engine itself: a scene of 500 objects with components,
// 100 running tweens and 50 scheduled calls, and whether a steady frame allocates.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"

#include <cstdlib>

#include "engine/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

struct Spinner : engine::Component {
    float angle = 0;
    void update() override {
        angle += engine().clock().deltaTime() * 90;
        object().localRotation.z = angle;
    }
};

struct World {
    engine::Engine eng;
    World() {
        for (int i = 0; i < 50; ++i) {
            auto* group = eng.createObject("group");
            for (int k = 0; k < 9; ++k) {
                auto* o = eng.createObject("item", group);
                o->addComponent<engine::Image>();
                // k = 0, 3 and 6 get a Spinner and k = 4 gets the Text, so a group has three
                // spinners and the whole scene 150 plus the ticker's.
                if (k % 3 == 0) o->addComponent<Spinner>();
                if (k == 4) o->addComponent<engine::Text>()->text = "42";
            }
        }
        // 100 tweens that run for the whole benchmark.
        int n = 0;
        // Takes the first 100 items the engine visits; the name test keeps groups out, so no tween
        // moves a parent along with its children.
        eng.forEachObject([&](engine::SceneObject& o) {
            if (n < 100 && o.name() == "item") {
                eng.tweens().localMoveX(&o, 1000, 1e9);
                ++n;
            }
        });
        auto* ticker = eng.createObject("ticker")->addComponent<Spinner>();
        // Each call has its own name, tick0 to tick49. The period of 0.03 s is just under two
        // frames at 60 fps, so calls keep falling due while the loop is measured.
        for (int i = 0; i < 50; ++i) ticker->invokeRepeating("tick" + std::to_string(i), 0.03, 0.03, [] {});
    }
};

void BM_EngineFrame(benchmark::State& state) {
    World w;
    engine::FramePacer pacer(60);
    for (int i = 0; i < 10; ++i) w.eng.runFrame(pacer.nextFrameNs());
    // Read after ten warm-up frames, so building the world and its first frames stay out of the
    // result.
    long before = bench::allocationCount();
    std::int64_t frames = 0;
    for (auto _ : state) {
        w.eng.runFrame(pacer.nextFrameNs());
        ++frames;
    }
    // 50 groups of one parent and nine items, plus the ticker: 501.
    state.counters["objects"] = 50 * 10 + 1;
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::allocationCount() - before) / static_cast<double>(frames ? frames : 1);
}
BENCHMARK(BM_EngineFrame);

}  // namespace


BENCHMARK_MAIN();
