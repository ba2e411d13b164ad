#pragma once

#include "engine/base/Math.h"
#include "engine/image/Picture.h"
#include "engine/scene/Component.h"

namespace engine {

// How an image's fill amount cuts it.
enum class FillMethod { None, Vertical, Horizontal, Radial360 };

// Draws a picture (or a plain rectangle of its colour when it has none) in
// its object's rectangle. Its component switch is the "drawn" flag.
class Image : public Component {
public:
    PicturePtr sprite;
    Color color = Color::white();
    FillMethod fillMethod = FillMethod::None;
    // Vertical: fills from the bottom; Radial360: clockwise from the top.
    bool fillClockwise = true;
    // Whether it catches pointer presses (blocks what lies below).
    bool raycastTarget = true;

    float fillAmount() const { return fillAmount_; }
    // Sets the fill fraction, kept within 0..1.
    void setFillAmount(float f);

    std::string typeName() const override { return "Image"; }
    // A copy with the same picture, colour, fill and catching switch.
    std::unique_ptr<Component> clone() const override;

private:
    float fillAmount_ = 1.0f;
};

}  // namespace engine
