#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "render/FrameBuffer.h"

namespace render {

// Fades a translucent layer over the whole canvas (the backdrop's turning pattern) out
// towards the letterbox bars. The bars carry only the backdrop on, so without it the layer
// would end in a hard line along each bar. keep() saves the canvas' pixels next to each bar
// before the layer is drawn; fade() then blends them back in, fully at the canvas edge and
// not at all `width` pixels in. Its buffers are reused from frame to frame.
class BarSideFade {
public:
    // Saves the bands of canvas next to the bars of outer (none when the canvas fills it).
    void keep(const FrameBuffer& frame, const PixelRect& outer, const PixelRect& canvas, int width);
    // Blends the saved bands back over what was drawn since keep().
    void fade(FrameBuffer& frame) const;

private:
    enum class Side : std::uint8_t { Left, Right, Top, Bottom };
    struct Band {
        Side side = Side::Left;
        PixelRect rect;
        std::vector<std::uint32_t> saved;
    };
    std::array<Band, 4> bands_;
    int used_ = 0;
    int width_ = 1;
};

}  // namespace render
