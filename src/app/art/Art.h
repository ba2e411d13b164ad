#pragma once

#include "engine/Resources.h"

// File name of the picture pack in the assets folder: the pictures drawn at
// build time for the build that cannot draw them, and the font.
inline constexpr const char* kPicturePackFile = "tepora.pack";

// Where the desktop finds the font that texts are drawn in.
inline constexpr const char* kSystemFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Registers every picture and sound of app/art/ArtNames.h, and the font texts are
// drawn in (engine::kTextFontName), by name. The desktop draws the pictures and
// reads the installed font; the WebAssembly build loads both from the picture
// pack. Called once at start-up, before the scenes are built.
void registerArt(engine::Resources& resources);
