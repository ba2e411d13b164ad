#pragma once

#include <cstdint>

namespace engine {

// The longest frame a window or a page hands the engine: a stall (a dragged
// window, a breakpoint, a page in the background) is not turned into a jump.
inline constexpr std::int64_t kMaxFrameNs = 100'000'000;  // 0.1 s

// Game time, unscaled time and the frame counter. Time is counted in integer
// nanoseconds so that many small frames add up exactly; seconds are derived.
class Clock {
public:
    static constexpr std::int64_t kFixedStepNs = 20'000'000;  // 0.02 s

    // Advances both clocks by one frame of dtNs unscaled nanoseconds.
    void advance(std::int64_t dtNs);
    // Counts the frame that just ended.
    void endFrame() { ++frameCount_; }

    // Game time (scaled) in seconds since the engine started.
    double time() const { return static_cast<double>(timeNs_) * 1e-9; }
    // Unscaled time in seconds.
    double unscaledTime() const { return static_cast<double>(unscaledNs_) * 1e-9; }
    // Scaled duration of the current frame in seconds.
    float deltaTime() const { return static_cast<float>(static_cast<double>(dtNs_) * 1e-9); }
    // Unscaled duration of the current frame in seconds.
    float unscaledDeltaTime() const { return static_cast<float>(static_cast<double>(unscaledDtNs_) * 1e-9); }
    float fixedDeltaTime() const { return 0.02f; }
    std::int64_t timeNs() const { return timeNs_; }
    std::int64_t unscaledNs() const { return unscaledNs_; }
    std::int64_t deltaNs() const { return dtNs_; }
    std::int64_t unscaledDeltaNs() const { return unscaledDtNs_; }
    // Number of frames completed before the current one.
    std::int64_t frameCount() const { return frameCount_; }

    float timeScale() const { return timeScale_; }
    // Sets the time scale (clamped at 0 below).
    void setTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }

private:
    std::int64_t timeNs_ = 0;
    std::int64_t unscaledNs_ = 0;
    std::int64_t dtNs_ = 0;
    std::int64_t unscaledDtNs_ = 0;
    std::int64_t frameCount_ = 0;
    float timeScale_ = 1.0f;
};

// Splits time into frames of exactly 1/fps seconds on average: frame k ends at
// floor(k * 1e9 / fps) nanoseconds, so N frames at fps cover N/fps seconds exactly.
class FramePacer {
public:
    explicit FramePacer(int fps = 60) { setFps(fps); }
    void setFps(int fps);
    int fps() const { return fps_; }
    // Length of the next frame in nanoseconds.
    std::int64_t nextFrameNs();

private:
    int fps_ = 60;
    std::int64_t frames_ = 0;   // frames since the last fps change
    std::int64_t emitted_ = 0;  // nanoseconds handed out since then
};

}  // namespace engine
