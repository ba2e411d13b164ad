#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Image;
}

// Colours the liquid of one glass while cold water is poured: the warm colour pales
// tick by tick, then jumps to blue and deepens. Sits on the glass's "Fill" image.
class glassColorController : public engine::Component {
public:
    // The hot phase ended with this pour count: back to falling saturation and the warm hue.
    void GetHotting(float val);
    // One colour step of a cold tick; the argument has no effect.
    void MoheRangDe(float val);

    // Current saturation, hue drawn and direction (for tests).
    float saturation() const { return m_Saturation; }
    float currentHue() const { return cur_Hue; }
    int currentDirection() const { return direction; }

    std::string typeName() const override { return "glassColorController"; }

protected:
    // Reads the initial colour of the image on its own object.
    void start() override;

private:
    engine::Image* backgroundPanelImage = nullptr;
    int direction = -1;
    bool directionChanged = false;
    float hotVal = 0;
    float m_Saturation = 0;
    float m_Hue = 0;
    float m_Value = 0;
    float h_Val_Blue = 0.55f;
    float cur_Hue = 0;
};
