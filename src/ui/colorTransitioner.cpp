#include "ui/colorTransitioner.h"

#include <cstdint>
#include <utility>

#include "engine/Engine.h"
#include "engine/base/Log.h"
#include "engine/ui/Image.h"

namespace {

constexpr float kFirstBlendSeconds = 5.0f;
constexpr float kSwingSeconds = 15.0f;

// from + (to - from) x progress, componentwise.
engine::Color blend(const engine::Color& from, const engine::Color& to, float progress) {
    if (progress <= 0.0f) return from;
    return {from.r + (to.r - from.r) * progress, from.g + (to.g - from.g) * progress,
            from.b + (to.b - from.b) * progress, from.a + (to.a - from.a) * progress};
}

}  // namespace

void colorTransitioner::start() {
    backgroundPanelImage = object().getComponent<engine::Image>();
    colors = {red, blue, yellow};
    targetBackground = 2;
    color1 = colors[static_cast<std::size_t>(targetBackground)][0];
    color2 = colors[static_cast<std::size_t>(targetBackground)][1];
    if (!backgroundPanelImage) {
        engine::Log::warning("colorTransitioner: no image on " + object().name());
        return;
    }
    startSequence(ChangeColor(backgroundPanelImage, color1, color2, kFirstBlendSeconds));
}

engine::Sequence colorTransitioner::ChangeColor(engine::Image* image, engine::Color from, engine::Color to,
                                                float duration) {
    // One sequence swings back and forth for ever: each blend, then the way back over 15 s.
    for (;;) {
        // Elapsed time in whole nanoseconds and progress in double, so that a blend ends
        // on the first frame at or after its duration, never one early through rounding.
        std::int64_t elapsedNs = 0;
        double progress = 0;
        do {
            elapsedNs += engine().clock().deltaNs();
            progress = static_cast<double>(elapsedNs) * 1e-9 / duration;
            image->color = progress >= 1.0 ? to : blend(from, to, static_cast<float>(progress));
            co_await engine::NextFrame{};
        } while (progress < 1.0);
        std::swap(from, to);
        duration = kSwingSeconds;
    }
}
