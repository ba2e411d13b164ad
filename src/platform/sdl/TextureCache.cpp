/*
 * Turns pictures into SDL textures, either at a half-size level or at an exact pixel size. Both
 * get and getExact first find the picture's entry and choose a level; pixels are halved or
 * resampled on the CPU and uploaded when first asked for. Entries are keyed by the picture's
 * address but hold weak pointers, so the cache does not keep pictures alive and must check that an
 * address still means the same picture. beginFrame clears what has expired, and the cache owns the
 * textures it returns.
 */
#include "platform/sdl/TextureCache.h"

#include <algorithm>

#include "platform/sdl/ImageResample.h"

namespace platform::sdl {

namespace {
constexpr int kMaxLevels = 6;
constexpr std::uint64_t kKeepFrames = 120;

void destroyLevels(std::vector<TextureLevel>& levels) {
    for (auto& l : levels)
        if (l.texture) SDL_DestroyTexture(l.texture);
    levels.clear();
}
}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {
    SDL_RendererInfo info{};
    // If the renderer's info cannot be read, sampling falls back to nearest, as for a software
    // renderer.
    smooth_ = SDL_GetRendererInfo(renderer, &info) == 0 && !(info.flags & SDL_RENDERER_SOFTWARE);
}

TextureCache::~TextureCache() {
    for (auto& [key, e] : entries_) destroyLevels(e.levels);
    for (auto& [key, s] : sized_)
        if (s.tex.texture) SDL_DestroyTexture(s.tex.texture);
}

void TextureCache::beginFrame() {
    ++frame_;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.picture.expired()) {
            destroyLevels(it->second.levels);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = sized_.begin(); it != sized_.end();) {
        // Exact sizes also go by age, because a picture whose drawn size keeps changing would
        // otherwise leave a texture behind for each size.
        if (it->second.picture.expired() || frame_ - it->second.lastUsed > kKeepFrames) {
            if (it->second.tex.texture) SDL_DestroyTexture(it->second.tex.texture);
            it = sized_.erase(it);
        } else {
            ++it;
        }
    }
}

// Returns null for a missing or invalid picture. The pointer stays good while other entries come
// and go, since map elements do not move.
TextureCache::Entry* TextureCache::entryFor(const engine::PicturePtr& picture) {
    if (!picture || !picture->image || !picture->image->valid()) return nullptr;
    auto it = entries_.find(picture.get());
    if (it != entries_.end() && it->second.picture.lock() != picture) {
        // A new picture at the address of one that is gone.
        destroyLevels(it->second.levels);
        entries_.erase(it);
        it = entries_.end();
    }
    if (it == entries_.end()) {
        Entry e;
        e.picture = picture;
        // Opacity is worked out once per picture and copied into each of its textures, so it is
        // not scanned again per size.
        e.opaque = isOpaque(*picture->image);
        it = entries_.emplace(picture.get(), std::move(e)).first;
    }
    return &it->second;
}

int TextureCache::levelFor(const engine::Picture& p, float widthPx, float heightPx) const {
    int n = 0;
    int w = p.width(), h = p.height();
    // Halving rounds up and stops before either side falls below the wanted size. A 400 x 300
    // picture wanted at 90 x 70 passes 200 x 150 and 100 x 75, then stops because 50 is less than
    // 90, giving level 2.
    while (n + 1 < kMaxLevels && w > 1 && h > 1 && static_cast<float>((w + 1) / 2) >= widthPx &&
           static_cast<float>((h + 1) / 2) >= heightPx) {
        w = (w + 1) / 2;
        h = (h + 1) / 2;
        ++n;
    }
    return n;
}

TextureLevel TextureCache::get(const engine::PicturePtr& picture, float widthPx, float heightPx) {
    Entry* e = entryFor(picture);
    if (!e) return {};
    return level(*e, *picture, levelFor(*picture, widthPx, heightPx));
}

TextureLevel TextureCache::getExact(const engine::PicturePtr& picture, int width, int height) {
    Entry* e = entryFor(picture);
    if (!e || width <= 0 || height <= 0) return {};
    int n = levelFor(*picture, static_cast<float>(width), static_cast<float>(height));
    // Resampling starts from the nearest larger level, so 90 x 70 is made from 100 x 75 and not
    // from the full 400 x 300.
    const engine::ImageData& base = levelImage(*e, *picture, n);
    // When a level already has the wanted size, its own texture is shared and no sized copy is
    // made.
    if (base.width == width && base.height == height) return level(*e, *picture, n);
    auto key = std::make_tuple(picture.get(), width, height);
    auto it = sized_.find(key);
    // entryFor renews only the level entry, so a sized copy left by an earlier picture at this
    // address has to be caught here.
    if (it != sized_.end() && it->second.picture.lock() != picture) {
        if (it->second.tex.texture) SDL_DestroyTexture(it->second.tex.texture);
        sized_.erase(it);
        it = sized_.end();
    }
    if (it == sized_.end()) {
        Sized s;
        s.picture = picture;
        s.tex = {upload(resizeImage(base, width, height)), width, height, e->opaque};
        it = sized_.emplace(key, s).first;
    }
    it->second.lastUsed = frame_;
    return it->second.tex;
}

const engine::ImageData& TextureCache::levelImage(Entry& e, const engine::Picture& p, int n) {
    if (n == 0) return *p.image;
    // Growing the list before the recursion matters: the calls for lower levels then find it long
    // enough, and the reference taken below stays valid.
    if (e.images.size() <= static_cast<std::size_t>(n)) e.images.resize(static_cast<std::size_t>(n) + 1);
    auto& img = e.images[static_cast<std::size_t>(n)];
    if (!img.valid()) img = halveImage(levelImage(e, p, n - 1));
    return img;
}

TextureLevel TextureCache::level(Entry& e, const engine::Picture& p, int n) {
    if (e.levels.size() <= static_cast<std::size_t>(n)) e.levels.resize(static_cast<std::size_t>(n) + 1);
    TextureLevel& l = e.levels[static_cast<std::size_t>(n)];
    if (l.texture) return l;
    const engine::ImageData& src = levelImage(e, p, n);
    l = {upload(src), src.width, src.height, e.opaque};
    return l;
}

SDL_Texture* TextureCache::upload(const engine::ImageData& image) {
    SDL_Texture* t =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, image.width, image.height);
    if (!t) return nullptr;
    std::vector<Uint32> argb(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height));
    // RGBA32 means bytes in R, G, B, A order on any machine, while ARGB8888 is a packed 32-bit
    // value, so SDL reorders the channels. Rows are taken as tightly packed, 4 bytes a pixel.
    SDL_ConvertPixels(image.width, image.height, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), image.width * 4,
                      SDL_PIXELFORMAT_ARGB8888, argb.data(), image.width * 4);
    SDL_UpdateTexture(t, nullptr, argb.data(), image.width * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, smooth_ ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    return t;
}

}  // namespace platform::sdl
