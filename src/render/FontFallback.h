#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "render/Font.h"

namespace render {

// Fonts asked, in order, for the code points the game's font has no glyph for (CJK names
// on the desktop). Each candidate file is read the first time a missing glyph needs it; one
// that cannot be read or is no font is skipped for good. When none has the glyph, the system
// may be asked for one more file (a font search), at most kMaxSearches times a run. Used on
// the game's one thread, as the renderer is.
class FontFallback {
public:
    // The bytes of a font file; none when it cannot be read.
    using Reader = std::function<std::optional<std::vector<std::uint8_t>>(const std::string& file)>;
    // A font file the system offers for a code point; "" when it knows none.
    using Search = std::function<std::string(char32_t codePoint)>;
    static constexpr int kMaxSearches = 8;

    FontFallback(std::vector<std::string> files, Reader read, Search search = {});

    // A candidate with a glyph for codePoint; {nullptr, 0} when none has one.
    FontGlyph find(char32_t codePoint) const;

private:
    struct Candidate {
        std::string file;
        std::unique_ptr<Font> font;  // read on first need
        bool unusable = false;
    };
    // The candidate's font, read now if it was not yet; null when it cannot be used.
    const Font* load(Candidate& c) const;
    FontGlyph findAmongCandidates(char32_t codePoint) const;

    mutable std::vector<Candidate> candidates_;
    Reader read_;
    Search search_;
    mutable int searches_ = 0;
};

}  // namespace render
