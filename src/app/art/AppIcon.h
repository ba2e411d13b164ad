#pragma once

#include "engine/image/ImageData.h"

namespace art {

// The game's logo as a square application icon of pixels x pixels (menus, docks, stores).
engine::ImageData appIcon(int pixels);

}  // namespace art
