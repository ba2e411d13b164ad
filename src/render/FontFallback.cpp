/*
 * Looks a code point up in the listed candidates, loading their files as it goes, and only then
 * spends a search on a new file. A file found that way joins the list, so later lookups try it
 * before searching again.
 */
#include "render/FontFallback.h"

#include <algorithm>
#include <utility>

namespace render {

FontFallback::FontFallback(std::vector<std::string> files, Reader read, Search search)
    : read_(std::move(read)), search_(std::move(search)) {
    for (auto& f : files) candidates_.push_back({std::move(f), nullptr, false});
}

const Font* FontFallback::load(Candidate& c) const {
    if (c.font || c.unusable) return c.font.get();
    auto bytes = read_ ? read_(c.file) : std::nullopt;
    if (bytes) c.font = std::make_unique<Font>(std::move(*bytes));
    if (!c.font || !c.font->valid()) {
        c.font.reset();
        c.unusable = true;
    }
    return c.font.get();
}

FontGlyph FontFallback::findAmongCandidates(char32_t codePoint) const {
    for (Candidate& c : candidates_) {
        if (const Font* f = load(c); f) {
            if (const int index = f->glyphIndex(codePoint); index != 0) return {f, index};
        }
    }
    return {};
}

FontGlyph FontFallback::find(char32_t codePoint) const {
    if (FontGlyph g = findAmongCandidates(codePoint); g.font) return g;
    if (!search_ || searches_ >= kMaxSearches) return {};
    // Counted before the result is known, so fruitless searches use up the limit too.
    ++searches_;
    const std::string offered = search_(codePoint);
    const bool known = std::any_of(candidates_.begin(), candidates_.end(),
                                   [&](const Candidate& c) { return c.file == offered; });
    // A known file was already tried for this code point above.
    if (offered.empty() || known) return {};
    // Growing the vector moves candidates but not their fonts, which sit behind unique_ptr, so
    // FontGlyph pointers handed out earlier stay valid.
    candidates_.push_back({offered, nullptr, false});
    Candidate& added = candidates_.back();
    if (const Font* f = load(added); f) {
        if (const int index = f->glyphIndex(codePoint); index != 0) return {f, index};
    }
    return {};
}

}  // namespace render
