#pragma once

#include <SDL.h>

#include "engine/Math.h"

namespace platform::sdl {

// Where the design canvas sits in a window: as large as fits, aspect kept,
// centred, with bars on the two other sides.
struct Letterbox {
    float x = 0, y = 0;   // top left of the canvas in window units
    float scale = 1;      // window units per canvas unit

    // The letterbox of the canvas in a window of that size.
    static Letterbox fit(float windowWidth, float windowHeight);
    // A window point (top left origin, y down) in canvas units (centre origin, y up).
    engine::Vec2 toCanvas(float windowX, float windowY) const;
    // The canvas area in window units, for copying the canvas texture.
    SDL_Rect rect() const;
};

}  // namespace platform::sdl
