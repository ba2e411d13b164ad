#pragma once

#include "engine/base/Math.h"
#include "render/FrameBuffer.h"

namespace render {

// Design canvas size in units (origin at the centre, y up).
inline constexpr float kCanvasWidth = 800;
inline constexpr float kCanvasHeight = 1280;

// Where the design canvas sits in a window or frame: as large as fits,
// aspect kept, centred, with bars on the two other sides.
struct Letterbox {
    float x = 0, y = 0;  // top left of the canvas in window units
    float scale = 1;     // window units per canvas unit

    // The letterbox of the canvas in a window of that size.
    static Letterbox fit(float windowWidth, float windowHeight);
    // A window point (top left origin, y down) in canvas units (centre origin, y up).
    engine::Vec2 toCanvas(float windowX, float windowY) const;
    // The canvas area in whole window units (pixels of a frame).
    PixelRect rect() const;
};

}  // namespace render
