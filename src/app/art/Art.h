#pragma once

#include "engine/Resources.h"

// Draws every picture and synthesises every sound of app/art/ArtNames.h and
// registers them by name. Called once at start-up, before the scenes are built.
void registerArt(engine::Resources& resources);
