#pragma once

#include "render/DisplayList.h"

namespace engine {
class Engine;
}

namespace render {

// Reads what a frame shows into a display list: the loaded scenes (active
// scene, then the kept one; hidden objects, faded-out groups and undrawn
// images left out), then the immediate-mode interface items, then the
// overlay layers. Keeps the list's memory, so a steady frame allocates nothing.
void readFrame(engine::Engine& engine, DisplayList& out);

}  // namespace render
