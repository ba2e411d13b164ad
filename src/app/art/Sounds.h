#pragma once

#include <cstdint>
#include <vector>

namespace art {

// Synthesised sounds: mono 16-bit samples at 44100 Hz, the same on every run.
std::vector<std::int16_t> pourLoop();     // soft running water, seamless 2 s loop
std::vector<std::int16_t> goodChime();    // short bright chime
std::vector<std::int16_t> badThud();      // short low thud
std::vector<std::int16_t> buttonClick();  // short click

}  // namespace art
