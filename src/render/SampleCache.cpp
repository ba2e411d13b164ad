/*
 * Hands out premultiplied copies of pictures at the size they are drawn, building each on first
 * request and reusing it later. A lookup first finds or builds the full-size copy in the frame's
 * channel order; halved, doubled and exactly sized copies all derive from it. beginFrame must run
 * before a frame's lookups, because it sets that order and advances the frame count by which
 * unused copies age out. It may also drop copies, so returned pointers must not be kept across
 * frames.
 */
#include "render/SampleCache.h"

#include <cmath>
#include <utility>

namespace render {

namespace {
// Drawn at least this much larger than the picture, the double-size copy keeps edges smooth.
constexpr float kDoubleAbove = 1.5f;
constexpr float kHalveAbove = 1.41421356f;
constexpr long kMaxDoubledPixels = 4096L * 4096L;
constexpr std::uint64_t kKeepFrames = 120;

// A premultiplied copy with red and blue swapped, for B, G, R, A targets.
void swapRedBlue(PremultipliedImage& image) {
    std::swap(image.colour.r, image.colour.b);
    copySwappingRedBlue(image.pixels.data(), image.pixels.data(), static_cast<int>(image.pixels.size()));
}
}  // namespace

void SampleCache::beginFrame(ChannelOrder order) {
    ++frame_;
    // Cached pixels have the old order baked in, so they are all dropped; serial 0 marks the
    // half-resolution samples as not kept.
    if (order != order_) {
        entries_.clear();
        sized_.clear();
        solids_.clear();
        half_.serial = 0;
        order_ = order;
    }
    std::erase_if(entries_, [](const auto& kv) { return kv.second.picture.expired(); });
    // A sized copy last used in frame 10 survives frame 130 and goes in frame 131.
    std::erase_if(sized_, [this](const auto& kv) {
        return kv.second.picture.expired() || frame_ - kv.second.lastUsed > kKeepFrames;
    });
    // Solids hold an empty picture reference, which always counts as expired, so only age is
    // tested here.
    std::erase_if(solids_, [this](const auto& kv) { return frame_ - kv.second.lastUsed > kKeepFrames; });
}

SampleCache::Entry* SampleCache::entryFor(const engine::PicturePtr& picture) {
    if (!picture || !picture->image || !picture->image->valid()) return nullptr;
    auto it = entries_.find(picture.get());
    if (it != entries_.end() && it->second.picture.lock() != picture) {
        entries_.erase(it);  // a new picture at the address of one that is gone
        it = entries_.end();
    }
    if (it == entries_.end()) {
        Entry e;
        e.picture = picture;
        e.full = premultiply(*picture->image);
        // Halvings, doubled and resampled copies come from this one and keep its order.
        if (order_ == ChannelOrder::Bgra) swapRedBlue(e.full);
        it = entries_.emplace(picture.get(), std::move(e)).first;
    }
    return &it->second;
}

// Returns the smallest halving still at least width x height: 300 texels wanted at 100 stop at
// 150. Both sizes must be positive, or the loop would not end.
const PremultipliedImage& SampleCache::halvedFor(Entry& e, int width, int height) {
    const PremultipliedImage* level = &e.full;
    for (std::size_t n = 0; level->width >= 2 * width && level->height >= 2 * height; ++n) {
        if (n == e.halvings.size()) e.halvings.push_back(halve(*level));
        level = &e.halvings[n];
    }
    return *level;
}

const PremultipliedImage& SampleCache::exact(const engine::PicturePtr& picture, Entry& e, int width,
                                             int height) {
    auto key = std::make_tuple(picture.get(), width, height);
    auto it = sized_.find(key);
    // The key holds a bare address, which a new picture may have taken over.
    if (it != sized_.end() && it->second.picture.lock() != picture) {
        sized_.erase(it);
        it = sized_.end();
    }
    if (it == sized_.end()) {
        ++copiesMade_;
        it = sized_.emplace(key, Sized{picture, resample(halvedFor(e, width, height), width, height), 0}).first;
    }
    it->second.lastUsed = frame_;
    return it->second.image;
}

const PremultipliedImage* SampleCache::getExact(const engine::PicturePtr& picture, int width, int height) {
    Entry* e = entryFor(picture);
    if (!e || !e->full.valid() || width <= 0 || height <= 0) return nullptr;
    if (e->full.width == width && e->full.height == height) return &e->full;
    const PremultipliedImage& img = exact(picture, *e, width, height);
    return img.valid() ? &img : nullptr;
}

const PremultipliedImage* SampleCache::get(const engine::PicturePtr& picture, float widthPx, float heightPx) {
    Entry* e = entryFor(picture);
    if (!e || !e->full.valid()) return nullptr;
    auto w = static_cast<float>(e->full.width), h = static_cast<float>(e->full.height);
    // One axis enlarged this much is enough, even if the other shrinks.
    if (widthPx >= kDoubleAbove * w || heightPx >= kDoubleAbove * h) {
        // A 2048 x 2048 picture just fits the limit; larger ones are drawn from the full copy.
        if (4L * e->full.width * e->full.height > kMaxDoubledPixels) return &e->full;
        if (!e->doubled.valid()) e->doubled = doubleSize(e->full);
        return &e->doubled;
    }
    const PremultipliedImage* level = &e->full;
    for (std::size_t n = 0;; ++n) {
        // Halved while that keeps it within a factor of the square root of two of
        // the drawn size: small enough to stay in the processor's caches.
        if (level->width < kHalveAbove * widthPx || level->height < kHalveAbove * heightPx || level->width < 2 ||
            level->height < 2)
            return level;
        if (n == e->halvings.size()) e->halvings.push_back(halve(*level));
        level = &e->halvings[n];
    }
}

// A fully covered mask, shared by all requests of the same size.
const PremultipliedImage* SampleCache::solid(int width, int height) {
    if (width <= 0 || height <= 0 || static_cast<long>(width) * height > kMaxDoubledPixels) return nullptr;
    auto it = solids_.find({width, height});
    if (it == solids_.end()) {
        std::vector<std::uint8_t> full(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 255);
        it = solids_.emplace(std::make_pair(width, height), Sized{{}, maskImage(width, height, std::move(full)), 0})
                 .first;
    }
    it->second.lastUsed = frame_;
    return &it->second.image;
}

}  // namespace render
