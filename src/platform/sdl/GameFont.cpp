/*
 * Builds one shared font from a file on first use.
 */
#include "platform/sdl/GameFont.h"

#include "engine/FileBytes.h"
#include "engine/Log.h"

namespace platform::sdl {

// A failed read is final: the font built from zero bytes stays until exit, with no retry.
const render::Font& gameFont() {
    static const render::Font font = [] {
        auto bytes = engine::readFileBytes(render::kGameFontPath);
        if (!bytes) engine::Log::warning(std::string("text: cannot read font ") + render::kGameFontPath);
        return render::Font(bytes ? std::move(*bytes) : std::vector<std::uint8_t>{});
    }();
    return font;
}

}  // namespace platform::sdl
