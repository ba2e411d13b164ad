/*
 * Draws one frame of the engine with a renderer made for the call and stores it as a PNG, stopping
 * at the first step that fails.
 */
#include "platform/common/CapturePng.h"

#include "engine/Engine.h"
#include "engine/base/Log.h"
#include "engine/image/ImageData.h"
#include "platform/common/GameFont.h"
#include "render/FrameRenderer.h"
#include "render/Letterbox.h"

namespace platform::common {

bool captureToPng(engine::Engine& engine, const std::filesystem::path& file) {
    // The font comes from the engine's resources, so registered art applies to captures too.
    render::FrameRenderer renderer(gameFont(engine.resources()));
    engine::ImageData frame = renderer.capture(engine, static_cast<int>(render::kCanvasWidth),
                                               static_cast<int>(render::kCanvasHeight));
    if (!frame.valid()) {
        engine::Log::error("screen capture: rendering failed");
        return false;
    }
    // Reached only with a valid frame, so a failed rendering never touches the file.
    if (!engine::writePngFile(file, frame)) {
        engine::Log::error("screen capture: cannot write " + file.string());
        return false;
    }
    return true;
}

}  // namespace platform::common
