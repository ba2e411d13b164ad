#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/base/Math.h"
#include "render/GlyphCache.h"
#include "render/TextLayout.h"

namespace render {

// Laid-out lines of the texts drawn lately, keyed by their text, markup
// switch, base colour, pixel size and wrap width: a text that does not change
// is broken into lines once, not every frame. Texts not drawn for a while go.
class LayoutCache {
public:
    explicit LayoutCache(GlyphCache& glyphs) : glyphs_(glyphs) {}

    // The lines of a text at px pixels wrapped to maxWidth pixels (0: no
    // wrapping); a caption's long words are cut to fit.
    const std::vector<TextLine>& lines(std::string_view text, bool richText, engine::Color base, int px, int maxWidth,
                                       bool caption = false);
    // Starts a frame: drops texts unused for the last frames.
    void beginFrame();

private:
    struct Entry {
        std::string text;
        bool richText = false, caption = false;
        engine::Color base;
        int px = 0, maxWidth = 0;
        std::vector<TextLine> lines;
        std::uint64_t lastUsed = 0;
    };
    GlyphCache& glyphs_;
    std::unordered_map<std::uint64_t, Entry> entries_;
    std::uint64_t frame_ = 0;
};

}  // namespace render
