#pragma once

#include "render/Letterbox.h"

namespace platform::sdl {

// Window points map to the canvas through the same letterbox the renderer draws in.
using render::Letterbox;

}  // namespace platform::sdl
