/*
 * Limits an image's fill amount to 0 to 1, storing NaN as 0.
 */
#include "engine/Image.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Image::setFillAmount(float f) { fillAmount_ = std::isnan(f) ? 0.0f : std::clamp(f, 0.0f, 1.0f); }

}  // namespace engine
