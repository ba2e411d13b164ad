#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "engine/Picture.h"

namespace platform::sdl {

// A texture of a picture at some size.
struct TextureLevel {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    bool opaque = false;  // no pixel lets the background through
};

// Textures of pictures, keyed by the picture: box-filtered half-size levels
// (for turned and cut drawing) and copies at the exact pixel size a picture
// is drawn at upright (blitted 1:1, the software renderer's fast path).
// Entries go when their picture is gone; exact sizes go when unused a while.
class TextureCache {
public:
    explicit TextureCache(SDL_Renderer* renderer);
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;
    ~TextureCache();

    // The level of the picture whose size is closest above widthPx x heightPx
    // pixels; a null texture when the picture cannot be made a texture.
    TextureLevel get(const engine::PicturePtr& picture, float widthPx, float heightPx);
    // The picture resampled to exactly width x height pixels.
    TextureLevel getExact(const engine::PicturePtr& picture, int width, int height);
    // True when the renderer samples textures linearly (hardware renderers).
    bool smooth() const { return smooth_; }
    // Starts a frame: drops textures of pictures that are gone and exact sizes unused lately.
    void beginFrame();

private:
    struct Entry {
        std::weak_ptr<const engine::Picture> picture;
        std::vector<engine::ImageData> images;  // index 0 stays empty: level 0 is the picture
        std::vector<TextureLevel> levels;
        bool opaque = false;
    };
    struct Sized {
        std::weak_ptr<const engine::Picture> picture;
        TextureLevel tex;
        std::uint64_t lastUsed = 0;
    };
    Entry* entryFor(const engine::PicturePtr& picture);
    int levelFor(const engine::Picture& p, float widthPx, float heightPx) const;
    const engine::ImageData& levelImage(Entry& e, const engine::Picture& p, int n);
    TextureLevel level(Entry& e, const engine::Picture& p, int n);
    SDL_Texture* upload(const engine::ImageData& image);

    SDL_Renderer* renderer_;
    bool smooth_;  // linear sampling (hardware renderers)
    std::map<const engine::Picture*, Entry> entries_;
    std::map<std::tuple<const engine::Picture*, int, int>, Sized> sized_;
    std::uint64_t frame_ = 0;
};

}  // namespace platform::sdl
