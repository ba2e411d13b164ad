#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "engine/image/Picture.h"
#include "render/PixelBlit.h"

namespace render {

// Premultiplied copies of pictures in main memory for the renderer's blits.
// Turned pictures are sampled bilinearly from the picture or the halving of
// it nearest the drawn size (within a factor of 1.41), or from a double-size copy
// when drawn much larger (so sizes that change every frame, as a pattern that
// grows and shrinks, cost nothing); upright ones are blitted 1:1 from copies
// at the exact drawn size (kept while drawn at that size). Entries go when
// their picture is gone.
class SampleCache {
public:
    // The copy to draw the picture with at widthPx x heightPx pixels; null
    // when the picture has no pixels.
    const PremultipliedImage* get(const engine::PicturePtr& picture, float widthPx, float heightPx);
    // The picture resampled to exactly width x height pixels (upright blits 1:1).
    const PremultipliedImage* getExact(const engine::PicturePtr& picture, int width, int height);
    // A fully covering mask of width x height (plain rectangles drawn turned).
    const PremultipliedImage* solid(int width, int height);
    // Work space for masks drawn at half resolution (kept, so that frames allocate nothing).
    HalfScratch& halfScratch() { return half_; }
    // Starts a frame into a target of `order`: drops copies of pictures that are
    // gone and sizes unused lately, and all copies when the order changed.
    void beginFrame(ChannelOrder order);
    // How many exact-size copies were made so far.
    std::uint64_t copiesMade() const { return copiesMade_; }

private:
    struct Entry {
        std::weak_ptr<const engine::Picture> picture;
        PremultipliedImage full, doubled;
        std::vector<PremultipliedImage> halvings;  // full / 2, full / 4, ...
    };
    struct Sized {
        std::weak_ptr<const engine::Picture> picture;
        PremultipliedImage image;
        std::uint64_t lastUsed = 0;
    };
    Entry* entryFor(const engine::PicturePtr& picture);
    const PremultipliedImage& exact(const engine::PicturePtr& picture, Entry& e, int width, int height);
    // The picture or its kept halving that resampling to width x height would halve down to.
    const PremultipliedImage& halvedFor(Entry& e, int width, int height);

    std::map<const engine::Picture*, Entry> entries_;
    std::map<std::tuple<const engine::Picture*, int, int>, Sized> sized_;
    std::map<std::pair<int, int>, Sized> solids_;
    HalfScratch half_;
    std::uint64_t frame_ = 0;
    std::uint64_t copiesMade_ = 0;
    ChannelOrder order_ = ChannelOrder::Rgba;  // of the copies kept
};

}  // namespace render
