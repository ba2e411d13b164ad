/*
 * Limits the fill fraction and copies an image field by field, so a field added to Image needs a
 * line in clone.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace engine {

// NaN is caught first because clamp does not bring it into range.
void Image::setFillAmount(float f) { fillAmount_ = std::isnan(f) ? 0.0f : std::clamp(f, 0.0f, 1.0f); }

std::unique_ptr<Component> Image::clone() const {
    auto copy = std::make_unique<Image>();
    copy->sprite = sprite;
    copy->color = color;
    copy->fillMethod = fillMethod;
    copy->fillClockwise = fillClockwise;
    copy->raycastTarget = raycastTarget;
    copy->fillAmount_ = fillAmount_;
    return copy;
}

}  // namespace engine
