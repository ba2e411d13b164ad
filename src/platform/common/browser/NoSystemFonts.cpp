// The page reaches no font files of its own system: letters missing from the font in the
// picture pack (a Latin subset) show as its missing-glyph box.
#include "platform/common/SystemFonts.h"

namespace platform::common {

std::shared_ptr<const render::FontFallback> systemFontFallback() { return nullptr; }

const std::vector<std::string>& knownFallbackFonts() {
    static const std::vector<std::string> none;
    return none;
}

}  // namespace platform::common
