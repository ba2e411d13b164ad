#include "platform/common/GameFont.h"

#include <map>
#include <memory>
#include <utility>

#include "engine/base/FileBytes.h"
#include "engine/base/Log.h"
#include "engine/base/Resources.h"
#include "platform/common/SystemFonts.h"

namespace platform::common {

const render::Font& gameFont() {
    static const render::Font font = [] {
        auto bytes = engine::readFileBytes(render::kGameFontPath);
        if (!bytes) engine::Log::warning(std::string("text: cannot read font ") + render::kGameFontPath);
        return render::Font(bytes ? std::move(*bytes) : std::vector<std::uint8_t>{}, systemFontFallback());
    }();
    return font;
}

const render::Font& gameFont(const engine::Resources& resources) {
    const engine::DataPtr bytes = resources.textFont();
    if (!bytes) return gameFont();
    // Renderers keep a reference to their font, so a font once made lives as long as the
    // process; the bytes are held with it, so their address names no other font later.
    // Renderers are made on the game's one thread (the web forms have no others).
    static std::map<const void*, std::pair<engine::DataPtr, std::unique_ptr<const render::Font>>> made;
    auto& entry = made[bytes.get()];
    if (!entry.second) {
        entry = {bytes, std::make_unique<const render::Font>(*bytes, systemFontFallback())};
        if (!entry.second->valid()) engine::Log::warning("text: the registered font is not one; the installed font draws");
    }
    return entry.second->valid() ? *entry.second : gameFont();
}

}  // namespace platform::common
