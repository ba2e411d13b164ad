// Screen capture in the WebAssembly build: there is no renderer in it yet, so a
// capture fails with an error line and the game goes on.
#include "engine/Log.h"
#include "platform/sdl/CapturePng.h"

namespace platform::sdl {

bool captureToPng(engine::Engine&, const std::filesystem::path& file) {
    engine::Log::error("Screen capture: this build cannot draw frames; " + file.string() + " not written");
    return false;
}

}  // namespace platform::sdl
