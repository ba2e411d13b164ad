#pragma once

#include <filesystem>

namespace engine {
class Engine;
}

namespace platform::common {

// Renders the current frame offscreen at the canvas size (800 x 1280) and
// writes it as a PNG file; false (and an error log line) when that failed.
// Desktop and headless screen captures share it.
bool captureToPng(engine::Engine& engine, const std::filesystem::path& file);

}  // namespace platform::common
