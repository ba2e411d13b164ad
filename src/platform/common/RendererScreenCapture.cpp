#include "platform/sdl/services/RendererScreenCapture.h"

#include "platform/sdl/CapturePng.h"

namespace platform::sdl {

bool RendererScreenCapture::captureToFile(const std::filesystem::path& file) { return captureToPng(engine_, file); }

}  // namespace platform::sdl
