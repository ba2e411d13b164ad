#pragma once

#include <filesystem>

namespace platform::sdl {

// True when the machine shows a graphics device that a hardware renderer
// could use (a DRM render node or an NVIDIA device under `devDir`). Without
// one, OpenGL would be emulated on the processor: slower than our software
// renderer and about 90 ms longer to start.
bool hasGpuDevice(const std::filesystem::path& devDir = "/dev");

}  // namespace platform::sdl
