/*
 * Forwards capture requests to captureToPng() with the engine given at construction.
 */
#include "platform/common/RendererScreenCapture.h"

#include "platform/common/CapturePng.h"

namespace platform::common {

bool RendererScreenCapture::captureToFile(const std::filesystem::path& file) { return captureToPng(engine_, file); }

}  // namespace platform::common
