#include "app/art/Sounds.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/base/Random.h"

namespace art {

namespace {

constexpr double kRate = 44100;
constexpr double kTwoPi = 2 * std::numbers::pi;

using Wave = std::vector<double>;

Wave silence(double seconds) { return Wave(static_cast<std::size_t>(std::lround(seconds * kRate)), 0.0); }

// Scales the wave to the given peak (a share of full scale) and rounds it to 16 bits.
std::vector<std::int16_t> toSamples(const Wave& wave, double peak) {
    double top = 0;
    for (double v : wave) top = std::max(top, std::abs(v));
    const double gain = top > 0 ? peak * 32767.0 / top : 0;
    std::vector<std::int16_t> out(wave.size());
    std::transform(wave.begin(), wave.end(), out.begin(),
                   [gain](double v) { return static_cast<std::int16_t>(std::lround(v * gain)); });
    return out;
}

// A sine tone added at start seconds: attack, then exponential decay with time constant tau.
void addTone(Wave& w, double start, double freq, double amp, double attack, double tau) {
    const std::size_t from = static_cast<std::size_t>(start * kRate);
    for (std::size_t i = from; i < w.size(); ++i) {
        const double t = static_cast<double>(i - from) / kRate;
        const double env = std::min(1.0, t / attack) * std::exp(-t / tau);
        w[i] += amp * env * std::sin(kTwoPi * freq * t);
    }
}

// Short fades at both ends, so that no sound starts or stops with a click.
void fadeEdges(Wave& w, double seconds) {
    const std::size_t n = std::min(w.size() / 2, static_cast<std::size_t>(seconds * kRate));
    for (std::size_t i = 0; i < n; ++i) {
        const double k = static_cast<double>(i) / static_cast<double>(n);
        w[i] *= k;
        w[w.size() - 1 - i] *= k;
    }
}

// One-pole low-pass over the wave as a ring: the second pass starts from the
// state at the end of the first, so the filtered loop has no seam.
void ringLowPass(Wave& w, double cutoff) {
    const double a = 1 - std::exp(-kTwoPi * cutoff / kRate);
    double state = 0;
    for (double v : w) state += a * (v - state);
    for (double& v : w) {
        state += a * (v - state);
        v = state;
    }
}

// One-pole high-pass as a ring (the input less its ring low-pass).
void ringHighPass(Wave& w, double cutoff) {
    Wave low = w;
    ringLowPass(low, cutoff);
    for (std::size_t i = 0; i < w.size(); ++i) w[i] -= low[i];
}

// A bubble: a short rising blip, written around the ring from start.
void addBubble(Wave& w, std::size_t start, double freq, double amp) {
    constexpr double kLength = 0.045, kRise = 1.7, kTau = 0.012, kAttack = 0.003;
    const std::size_t n = static_cast<std::size_t>(kLength * kRate);
    double phase = 0;
    for (std::size_t k = 0; k < n; ++k) {
        const double t = static_cast<double>(k) / kRate;
        phase += kTwoPi * freq * (1 + (kRise - 1) * t / kLength) / kRate;
        const double env = std::min(1.0, t / kAttack) * std::exp(-t / kTau);
        w[(start + k) % w.size()] += amp * env * std::sin(phase);
    }
}

}  // namespace

std::vector<std::int16_t> pourLoop() {
    engine::Random random(0x7e90a);
    Wave noise = silence(2.0);
    for (double& v : noise) v = random.range(-1.0f, 1.0f);
    ringHighPass(noise, 180);
    ringLowPass(noise, 1400);
    ringLowPass(noise, 2600);
    // Swells whose periods divide the loop, so that they meet at the seam too.
    for (std::size_t i = 0; i < noise.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        noise[i] *= 0.78 + 0.14 * std::sin(kTwoPi * 1.5 * t) + 0.08 * std::sin(kTwoPi * 5 * t + 1);
    }
    Wave bubbles(noise.size(), 0.0);
    for (int i = 0; i < 28; ++i) {
        const auto start = static_cast<std::size_t>(random.range(0, static_cast<int>(noise.size())));
        addBubble(bubbles, start, random.range(450.0f, 1300.0f), random.range(0.2f, 0.45f));
    }
    double noisePeak = 0, bubblePeak = 0;
    for (double v : noise) noisePeak = std::max(noisePeak, std::abs(v));
    for (double v : bubbles) bubblePeak = std::max(bubblePeak, std::abs(v));
    for (std::size_t i = 0; i < noise.size(); ++i) noise[i] = noise[i] / noisePeak + 0.35 * bubbles[i] / bubblePeak;
    return toSamples(noise, 0.6);
}

std::vector<std::int16_t> goodChime() {
    Wave w = silence(0.75);
    // Two rising notes (C6 then G6) with soft overtones, then a small sparkle (E7).
    for (auto [start, freq] : {std::pair{0.0, 1046.5}, {0.09, 1568.0}}) {
        addTone(w, start, freq, 1.0, 0.004, 0.2);
        addTone(w, start, freq * 2, 0.25, 0.003, 0.12);
        addTone(w, start, freq * 3, 0.08, 0.002, 0.07);
    }
    addTone(w, 0.18, 2637.0, 0.3, 0.003, 0.1);
    fadeEdges(w, 0.02);
    return toSamples(w, 0.8);
}

std::vector<std::int16_t> badThud() {
    Wave w = silence(0.45);
    engine::Random random(0xba0d);
    // A falling low tone with a dull knock at its start.
    double phase = 0;
    for (std::size_t i = 0; i < w.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double freq = 45 + 70 * std::exp(-t / 0.08);
        phase += kTwoPi * freq / kRate;
        const double env = std::min(1.0, t / 0.003) * std::exp(-t / 0.11);
        w[i] = env * (std::sin(phase) + 0.3 * std::sin(2 * phase));
    }
    Wave knock = silence(0.45);
    for (std::size_t i = 0; i < knock.size(); ++i)
        knock[i] = random.range(-1.0f, 1.0f) * std::exp(-static_cast<double>(i) / kRate / 0.012);
    ringLowPass(knock, 500);
    ringLowPass(knock, 500);
    double knockPeak = 0;
    for (double v : knock) knockPeak = std::max(knockPeak, std::abs(v));
    for (std::size_t i = 0; i < w.size(); ++i) w[i] += 0.5 * knock[i] / knockPeak;
    fadeEdges(w, 0.003);
    return toSamples(w, 0.85);
}

std::vector<std::int16_t> buttonClick() {
    Wave w = silence(0.06);
    engine::Random random(0xc11c);
    addTone(w, 0, 1850, 1.0, 0.0005, 0.007);
    addTone(w, 0, 3100, 0.3, 0.0003, 0.004);
    for (std::size_t i = 0; i < w.size(); ++i)
        w[i] += 0.35 * random.range(-1.0f, 1.0f) * std::exp(-static_cast<double>(i) / kRate / 0.002);
    fadeEdges(w, 0.002);
    return toSamples(w, 0.6);
}

}  // namespace art
