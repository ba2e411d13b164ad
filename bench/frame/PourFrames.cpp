// Times frames of the game scene mid-pour at 800 x 1280, each split into the
// game step (one engine frame) and the software render into the frame buffer.
// The same source is built natively (build-bench) and as a WebAssembly command
// (build-web), so that bench/frame/frame-ratio can hold the two against each
// other. Prints one JSON line: the median, quartiles and middle half's mean in
// microseconds, and a hash of every timed frame's pixels (equal in both builds
// when they draw alike).
//   tepora-pour-frames [FRAMES] [WIDTH HEIGHT]
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "PourScene.h"
#include "engine/base/Log.h"
#include "platform/common/GameFont.h"
#include "render/FrameRenderer.h"

namespace {

using Clock = std::chrono::steady_clock;

double microseconds(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

// The value at quantile q (0 to 1) of the sorted samples.
double quantile(const std::vector<double>& sorted, double q) {
    return sorted[static_cast<std::size_t>(q * static_cast<double>(sorted.size() - 1))];
}

// The mean of the middle half of the sorted samples: steadier than the median where
// the clock is coarse (a browser's counts in steps of 0.1 ms).
double middleMean(const std::vector<double>& sorted) {
    const std::size_t from = sorted.size() / 4, to = std::max(from + 1, sorted.size() - sorted.size() / 4);
    double sum = 0;
    for (std::size_t i = from; i < to; ++i) sum += sorted[i];
    return sum / static_cast<double>(to - from);
}

// FNV-1a over the frame's words, carried on from h.
std::uint64_t hashPixels(std::uint64_t h, const render::FrameBuffer& frame) {
    for (std::uint32_t word : frame.pixels) h = (h ^ word) * 1099511628211ull;
    return h;
}

void printTimes(const char* name, std::vector<double> samples) {
    std::sort(samples.begin(), samples.end());
    std::printf("\"%s\":{\"median\":%.1f,\"q1\":%.1f,\"q3\":%.1f,\"middle_mean\":%.1f}", name,
                quantile(samples, 0.5), quantile(samples, 0.25), quantile(samples, 0.75), middleMean(samples));
}

}  // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 600;
    const int width = argc > 3 ? std::max(1, std::atoi(argv[2])) : 800;
    const int height = argc > 3 ? std::max(1, std::atoi(argv[3])) : 1280;
    engine::Log::clearSinks();
    bench::PlayingGame game;
    render::FrameRenderer renderer(platform::common::gameFont(game.eng.resources()));
    game.eng.input().setPointerDown(true);
    // Warm-up: the pictures' prepared copies and the glyphs are made once, and a
    // WebAssembly engine compiles the hot functions again, optimised, after a while.
    for (int i = 0; i < 120; ++i) {
        game.eng.runFrame(game.pacer.nextFrameNs());
        renderer.render(game.eng, width, height);
        game.keepPouring();
    }
    std::vector<double> step, draw, whole;
    std::uint64_t hash = 1469598103934665603ull;
    for (int i = 0; i < frames; ++i) {
        const auto begin = Clock::now();
        game.eng.runFrame(game.pacer.nextFrameNs());
        const auto stepped = Clock::now();
        renderer.render(game.eng, width, height);
        const auto drawn = Clock::now();
        step.push_back(microseconds(stepped - begin));
        draw.push_back(microseconds(drawn - stepped));
        whole.push_back(microseconds(drawn - begin));
        // Untimed: the frame's hash, and a new level's set-up when the last one ended.
        hash = hashPixels(hash, renderer.frame());
        game.keepPouring();
    }
    std::printf("{\"frames\":%d,\"width\":%d,\"height\":%d,", frames, width, height);
    printTimes("step_us", step);
    std::printf(",");
    printTimes("render_us", draw);
    std::printf(",");
    printTimes("frame_us", whole);
    std::printf(",\"frames_hash\":\"%016llx\"}\n", static_cast<unsigned long long>(hash));
    return 0;
}
