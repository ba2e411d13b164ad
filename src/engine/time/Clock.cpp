/*
 * Adds up scaled and unscaled time, and cuts time into frame lengths without letting rounding
 * build up.
 */
#include "engine/time/Clock.h"

#include <cmath>

namespace engine {

void Clock::advance(std::int64_t dtNs) {
    if (dtNs < 0) dtNs = 0;
    unscaledDtNs_ = dtNs;
    dtNs_ = timeScale_ == 1.0f ? dtNs : std::llround(static_cast<double>(dtNs) * timeScale_);
    unscaledNs_ += unscaledDtNs_;
    timeNs_ += dtNs_;
}

void FramePacer::setFps(int fps) {
    fps_ = fps < 1 ? 1 : fps;
    frames_ = 0;
    emitted_ = 0;
}

std::int64_t FramePacer::nextFrameNs() {
    ++frames_;
    // At 60 fps the ends are 16666666, 33333333 and 50000000, so the lengths are 16666666,
    // 16666667 and 16666667.
    std::int64_t end = frames_ * 1'000'000'000LL / fps_;
    std::int64_t dt = end - emitted_;
    emitted_ = end;
    return dt;
}

}  // namespace engine
