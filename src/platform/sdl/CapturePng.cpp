/*
 * Renders the engine offscreen and writes the frame as a PNG; either step failing is logged and
 * gives false.
 */
#include "platform/sdl/CapturePng.h"

#include "engine/ImageData.h"
#include "engine/Log.h"
#include "platform/sdl/SceneRenderer.h"

namespace platform::sdl {

bool captureToPng(engine::Engine& engine, const std::filesystem::path& file) {
    engine::ImageData frame = renderOffscreen(engine);
    // Checked before writing, so a failed render leaves a file already there untouched.
    if (!frame.valid()) {
        engine::Log::error("screen capture: rendering failed");
        return false;
    }
    if (!engine::writePngFile(file, frame)) {
        engine::Log::error("screen capture: cannot write " + file.string());
        return false;
    }
    return true;
}

}  // namespace platform::sdl
