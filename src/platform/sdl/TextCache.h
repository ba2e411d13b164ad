#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <tuple>
#include <string>
#include <utility>

namespace platform::sdl {

// A string rendered in one colour on clear.
struct TextTexture {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
};

// The game font (DejaVu Sans Bold) at each pixel size, and the widths and
// textures of the strings drawn lately. Strings not drawn for a while are dropped.
class TextCache {
public:
    explicit TextCache(SDL_Renderer* renderer);
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;
    ~TextCache();

    // The font at a pixel size; nullptr when the font file cannot be opened.
    TTF_Font* font(int pixelSize);
    // Width in pixels of a string at a pixel size (0 without a font).
    int measure(const std::string& text, int pixelSize);
    // Distance between baselines at a pixel size.
    int lineHeight(int pixelSize);
    // The texture of a string in a colour (its alpha is left to the drawing:
    // colour-modulated blits are many times slower than plain ones, so the
    // colour is baked in); null for an empty string or without a font.
    TextTexture get(const std::string& text, int pixelSize, SDL_Color color);
    // Starts a frame: drops strings unused for the last frames.
    void beginFrame();

private:
    struct Entry {
        TextTexture tex;
        bool failed = false;
        std::uint64_t lastUsed = 0;
    };
    struct Width {
        int width = 0;
        std::uint64_t lastUsed = 0;
    };
    SDL_Renderer* renderer_;
    bool ttfReady_ = false;
    bool warned_ = false;
    std::map<int, TTF_Font*> fonts_;
    std::map<std::tuple<int, Uint32, std::string>, Entry> strings_;
    std::map<std::pair<int, std::string>, Width> widths_;
    std::uint64_t frame_ = 0;
};

// Where the game font is installed.
inline constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

}  // namespace platform::sdl
