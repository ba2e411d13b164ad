/*
 * Finds a text's entry by a hash of all its layout inputs, lays it out again only when the stored
 * inputs differ, and stamps it with the current frame. beginFrame advances that frame count and
 * drops entries by their stamp, so it has to run once a frame.
 */
#include "render/LayoutCache.h"

#include <cstring>
#include <functional>

#include "engine/ui/Text.h"

namespace render {

namespace {

constexpr std::uint64_t kKeepFrames = 120;

std::uint64_t keyOf(std::string_view text, bool richText, bool caption, engine::Color base, int px, int maxWidth) {
    std::uint64_t h = std::hash<std::string_view>{}(text);
    auto mix = [&h](std::uint64_t v) { h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2); };
    float channels[4] = {base.r, base.g, base.b, base.a};
    for (float c : channels) {
        std::uint32_t bits;
        std::memcpy(&bits, &c, 4);
        mix(bits);
    }
    // The unsigned cast keeps a negative maxWidth from spreading its sign bits over px.
    mix(static_cast<std::uint64_t>(px) << 32 | static_cast<std::uint32_t>(maxWidth));
    mix((richText ? 1 : 0) | (caption ? 2 : 0));
    return h;
}

}  // namespace

const std::vector<TextLine>& LayoutCache::lines(std::string_view text, bool richText, engine::Color base, int px,
                                                int maxWidth, bool caption) {
    Entry& e = entries_[keyOf(text, richText, caption, base, px, maxWidth)];
    // Different inputs can share a hash, so the stored ones are compared in full; a colliding text
    // replaces the entry.
    bool same = e.px == px && e.maxWidth == maxWidth && e.richText == richText && e.caption == caption &&
                e.base == base && e.text == text;
    if (!same) {
        std::string owned(text);
        std::vector<engine::TextRun> runs =
            richText ? engine::parseRichText(owned, base) : std::vector<engine::TextRun>{{owned, base}};
        e.lines = layoutText(
            runs, maxWidth, [this, px](const std::string& s) { return glyphs_.measure(s, px); }, caption);
        e.text = std::move(owned);
        e.richText = richText;
        e.caption = caption;
        e.base = base;
        e.px = px;
        e.maxWidth = maxWidth;
    }
    e.lastUsed = frame_;
    // The reference holds until a colliding text replaces the lines or beginFrame drops the entry.
    return e.lines;
}

void LayoutCache::beginFrame() {
    ++frame_;
    // An entry last used in frame 10 is kept through frame 130 and goes in frame 131, when the
    // difference reaches 121.
    std::erase_if(entries_, [this](const auto& kv) { return frame_ - kv.second.lastUsed > kKeepFrames; });
}

}  // namespace render
