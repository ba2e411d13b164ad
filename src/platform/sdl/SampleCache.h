#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "engine/Picture.h"
#include "platform/sdl/PixelBlit.h"

namespace platform::sdl {

// Premultiplied copies of pictures in main memory for the renderer's own
// blits (turned pictures on a software surface): for a picture drawn smaller,
// a copy at the drawn size (kept while it is drawn at that size); about as
// large, the picture itself; much larger, a double-size copy (sizes that change
// every frame, as a pattern that grows and shrinks, then cost nothing).
// Entries go when their picture is gone.
class SampleCache {
public:
    // The copy to draw the picture with at widthPx x heightPx pixels; null
    // when the picture has no pixels.
    const PremultipliedImage* get(const engine::PicturePtr& picture, float widthPx, float heightPx);
    // The picture resampled to exactly width x height pixels (upright blits 1:1).
    const PremultipliedImage* getExact(const engine::PicturePtr& picture, int width, int height);
    // Starts a frame: drops copies of pictures that are gone and sizes unused lately.
    void beginFrame();

private:
    struct Entry {
        std::weak_ptr<const engine::Picture> picture;
        PremultipliedImage full, doubled;
    };
    struct Sized {
        std::weak_ptr<const engine::Picture> picture;
        PremultipliedImage image;
        std::uint64_t lastUsed = 0;
    };
    Entry* entryFor(const engine::PicturePtr& picture);
    const PremultipliedImage& exact(const engine::PicturePtr& picture, const Entry& e, int width, int height);

    std::map<const engine::Picture*, Entry> entries_;
    std::map<std::tuple<const engine::Picture*, int, int>, Sized> sized_;
    std::uint64_t frame_ = 0;
};

}  // namespace platform::sdl
