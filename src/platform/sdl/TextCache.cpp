/*
 * Renders strings with SDL_ttf and keeps fonts, widths and finished textures for later frames.
 * measure and get look in their maps first and ask for a font on a miss, and each use stamps the
 * entry with the current frame. beginFrame advances that count and drops strings whose stamp is
 * too old, while opened fonts stay until the destructor. Returned textures belong to the cache, so
 * callers must not destroy them.
 */
#include "platform/sdl/TextCache.h"

#include <algorithm>

#include "engine/Log.h"

namespace platform::sdl {

namespace {
constexpr std::uint64_t kKeepFrames = 120;
constexpr int kMaxPixelSize = 1000;
}  // namespace

TextCache::TextCache(SDL_Renderer* renderer) : renderer_(renderer) {
    ttfReady_ = TTF_Init() == 0;
    if (!ttfReady_) engine::Log::warning(std::string("text: font engine failed: ") + TTF_GetError());
}

TextCache::~TextCache() {
    for (auto& [key, e] : strings_)
        if (e.tex.texture) SDL_DestroyTexture(e.tex.texture);
    // Fonts must be closed while SDL_ttf is still running, so this comes before TTF_Quit.
    for (auto& [size, f] : fonts_)
        if (f) TTF_CloseFont(f);
    if (ttfReady_) TTF_Quit();
}

TTF_Font* TextCache::font(int pixelSize) {
    if (!ttfReady_) return nullptr;
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    auto it = fonts_.find(pixelSize);
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(kFontPath, pixelSize);
    if (!f && !warned_) {
        warned_ = true;
        engine::Log::warning(std::string("text: cannot open font ") + kFontPath + ": " + TTF_GetError());
    }
    if (f) TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    // A failed open is stored as null too, so the same size is not tried again on later calls.
    fonts_[pixelSize] = f;
    return f;
}

int TextCache::measure(const std::string& text, int pixelSize) {
    if (text.empty()) return 0;
    auto key = std::make_pair(pixelSize, text);
    auto it = widths_.find(key);
    if (it == widths_.end()) {
        TTF_Font* f = font(pixelSize);
        int w = 0, h = 0;
        if (!f || TTF_SizeUTF8(f, text.c_str(), &w, &h) != 0) w = 0;
        it = widths_.emplace(std::move(key), Width{w, 0}).first;
    }
    it->second.lastUsed = frame_;
    return it->second.width;
}

int TextCache::lineHeight(int pixelSize) {
    TTF_Font* f = font(pixelSize);
    // Without a font the pixel size stands in, so callers still get a usable line distance.
    return f ? TTF_FontLineSkip(f) : pixelSize;
}

TextTexture TextCache::get(const std::string& text, int pixelSize, SDL_Color color) {
    if (text.empty()) return {};
    // Alpha stays out of the key, so one texture serves a string at any fade. Red 255, green 128,
    // blue 0 packs to 0xFF8000.
    Uint32 rgb = static_cast<Uint32>(color.r) << 16 | static_cast<Uint32>(color.g) << 8 | color.b;
    auto key = std::make_tuple(pixelSize, rgb, text);
    auto it = strings_.find(key);
    if (it == strings_.end()) it = strings_.emplace(std::move(key), Entry{}).first;
    Entry& e = it->second;
    e.lastUsed = frame_;
    if (e.tex.texture || e.failed) return e.tex;
    TTF_Font* f = font(pixelSize);
    SDL_Surface* s = f ? TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{color.r, color.g, color.b, 255}) : nullptr;
    if (s) {
        e.tex.texture = SDL_CreateTextureFromSurface(renderer_, s);
        e.tex.width = s->w;
        e.tex.height = s->h;
        SDL_FreeSurface(s);
    }
    if (e.tex.texture)
        SDL_SetTextureBlendMode(e.tex.texture, SDL_BLENDMODE_BLEND);
    else
        e.failed = true;  // not retried every frame
    return e.tex;
}

void TextCache::beginFrame() {
    ++frame_;
    for (auto it = strings_.begin(); it != strings_.end();) {
        // A string last used in frame 10 survives up to frame 130 and goes in frame 131, when the
        // difference reaches 121.
        if (frame_ - it->second.lastUsed > kKeepFrames) {
            if (it->second.tex.texture) SDL_DestroyTexture(it->second.tex.texture);
            it = strings_.erase(it);
        } else {
            ++it;
        }
    }
    std::erase_if(widths_, [this](const auto& w) { return frame_ - w.second.lastUsed > kKeepFrames; });
}

}  // namespace platform::sdl
